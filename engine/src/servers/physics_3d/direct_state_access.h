#pragma once

#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/core/memory.hpp>

namespace engine::physics {

class Body;

// The server makes the direct states and points them at what they show; the binding has no such surface.
struct DirectStateAccess {
    static godot::PhysicsDirectBodyState3D *create_body_state(Body &p_body) {
        godot::PhysicsDirectBodyState3D *state = memnew(godot::PhysicsDirectBodyState3D);
        state->body = &p_body;
        return state;
    }

    static godot::PhysicsDirectSpaceState3D *create_space_state(const godot::RID &p_space) {
        godot::PhysicsDirectSpaceState3D *state = memnew(godot::PhysicsDirectSpaceState3D);
        state->space = p_space;
        return state;
    }
};

} // namespace engine::physics
