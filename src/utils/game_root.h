#pragma once

#include "utils/game_mode.h"
#include "utils/player_input.h"
#include "utils/player_interface.h"
#include "utils/random_index.h"
#include "utils/spawn_point.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/templates/hash_map.hpp>
#include <godot_cpp/templates/vector.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <cstdint>

namespace godot {

// A connected player: the input lives as long as the root, the player comes and goes with the mode.
struct PlayerSlot {
    PlayerInput *input = nullptr;
    IPlayer *player = nullptr; // null while the slot is free; not owning
};

// The top of the game: owns the loaded levels, the active game mode and the player slots.
class GameRoot3D : public Node {
    GDCLASS(GameRoot3D, Node)

public:
    // The active root, null while none is.
    static GameRoot3D *get_singleton();

    Ref<GameMode> get_game_mode() const;
    // Frees every loaded level (deferred), ends the mode, then loads `scene`.
    void load_level(const Ref<PackedScene> &scene);
    Node *instantiate_level(const Ref<PackedScene> &scene);
    Node *instantiate_level(const Ref<PackedScene> &scene, const Transform3D &transform);
    void unload_levels();
    bool is_valid_level_scene(const Ref<PackedScene> &scene) const;
    // Despawns the players; a non-null prototype then becomes the active mode and spawns its players.
    void set_game_mode(const Ref<GameMode> &prototype);
    void reset_game_mode();

    Ref<PackedScene> get_first_boot_level() const;
    void set_first_boot_level(const Ref<PackedScene> &value);

    void add_player();
    // 0 when every slot holds a player.
    uint32_t find_free_player_slot() const;
    IPlayer *spawn_player(uint32_t id);
    bool attach_player(IPlayer *player, uint32_t id);
    void despawn_player(uint32_t id);
    // Every slot's player in slot order, null for a free slot.
    Vector<IPlayer *> get_players() const;

    void register_spawn_point(SpawnPoint3D *point);
    void unregister_spawn_point(SpawnPoint3D *point);
    void move_to_random_spawn_point(IPlayer *player);

    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;

protected:
    static void _bind_methods();

private:
    static GameRoot3D *singleton;

    // Bound with the node that left, so a newer entry under the same key is kept.
    void on_level_exited(const StringName &path, uint64_t level_id);
    void on_player_exited(uint32_t id, uint64_t player_node_id);
    void spawn_players_for_free_slots();
    void make_game_mode(const Ref<GameMode> &prototype);
    void end_game_mode();
    void place_players_at_spawn_points();
    void retire_spawn_points_of_levels();
    static StringName scene_root_type(const Ref<PackedScene> &scene);
    static bool is_level_type(const StringName &type);

    uint32_t next_player_id = 1;
    HashMap<uint32_t, PlayerSlot> players;
    Ref<GameMode> game_mode;
    RandomIndex spawn_point_index;
    HashMap<StringName, Node *> levels;
    Vector<SpawnPoint3D *> spawn_points;
    // Spawn points of levels that are being unloaded: still in the tree, but no place to spawn.
    Vector<SpawnPoint3D *> retired_spawn_points;
    Ref<PackedScene> first_boot_level;
};

} // namespace godot
