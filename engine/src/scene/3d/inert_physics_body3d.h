#pragma once

#include <godot_cpp/classes/physics_body3d.hpp>

namespace engine {

// The body of a class the layer does not simulate (CharacterBody3D): kinematic, it stays where its node puts it,
// as such a body does when no script moves it, and other bodies collide with it.
class InertPhysicsBody3D : public godot::PhysicsBody3D {
public:
    InertPhysicsBody3D();
};

// Makes InertPhysicsBody3D what the inert classes below PhysicsBody3D are made of.
void register_inert_physics_body3d();

} // namespace engine
