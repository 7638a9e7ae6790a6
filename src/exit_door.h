#pragma once

#include <godot_cpp/classes/node3d.hpp>

namespace godot {

class AnimationPlayer;

// The door of the exit: it plays "open" when the last key is found.
class ExitDoor : public Node3D {
    GDCLASS(ExitDoor, Node3D)

public:
    void _enter_tree() override;
    void open();

protected:
    static void _bind_methods() {}

private:
    AnimationPlayer *animation_player = nullptr;
};

} // namespace godot
