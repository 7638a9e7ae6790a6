#pragma once

#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// A place in a level where players can appear; registers itself with the active root.
class SpawnPoint3D : public Node3D {
    GDCLASS(SpawnPoint3D, Node3D)

public:
    // No editor guard: in the editor no root is active, so both do nothing there.
    void _enter_tree() override;
    void _exit_tree() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
