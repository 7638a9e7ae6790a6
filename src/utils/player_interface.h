#pragma once

#include <godot_cpp/variant/transform3d.hpp>

#include <cstdint>
#include <optional>

namespace godot {

class GameRoot3D;
class Node;
class PlayerInput;

// What the root needs from the root node of a player scene. The node is freed by the engine,
// never through this interface, hence the protected non-virtual destructor.
class IPlayer {
public:
    // Called once per attachment, with the node already in the tree; the input outlives the player.
    virtual void set_player_input(PlayerInput *input) = 0;
    // The player's own node, never null while the player lives.
    virtual Node *to_node() = 0;
    virtual void place_at(const Transform3D &transform) = 0;

    // The slot the player is attached to, 0 before it is attached.
    uint32_t get_player_id() const { return player_id.value_or(0); }

protected:
    IPlayer() = default;
    IPlayer(const IPlayer &) = default;
    IPlayer &operator=(const IPlayer &) = default;
    ~IPlayer() = default;

private:
    friend class GameRoot3D;

    // Set by the root when it attaches the player; kept after despawning.
    std::optional<uint32_t> player_id;
};

} // namespace godot
