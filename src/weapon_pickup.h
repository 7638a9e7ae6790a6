#pragma once

#include "utils/random_index.h"

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// A pickup that gives the player's car one roof item, beacon, shield or turret at equal chance, then goes.
class WeaponPickup : public Area3D {
    GDCLASS(WeaponPickup, Area3D)

public:
    void _enter_tree() override;

protected:
    static void _bind_methods() {}

private:
    RandomIndex item;

    void on_body_entered(Node3D *body);
};

} // namespace godot
