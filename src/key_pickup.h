#pragma once

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// A key of the hunt: the player's car collects it once, then it goes.
class KeyPickup : public Area3D {
    GDCLASS(KeyPickup, Area3D)

public:
    void _enter_tree() override;

protected:
    static void _bind_methods() {}

private:
    void on_body_entered(Node3D *body);
};

} // namespace godot
