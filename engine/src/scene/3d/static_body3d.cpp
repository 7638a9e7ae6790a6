/*
 * Implements a static body node on top of a physics server body created in STATIC mode. The
 * physics material goes through an override object tied to the body's RID, and
 * _reload_physics_characteristics applies it again on request. The binding code at the end exposes
 * the properties to scripts and the editor.
 */
#include <godot_cpp/classes/static_body3d.hpp>

#include "scene/3d/physics_material_override.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

// Only creates the server body; the rest of the set-up is left to the constructor below.
StaticBody3D::StaticBody3D()
    : StaticBody3D(engine::physics::PhysicsServer::get_singleton().body_create(engine::physics::BodyMode::STATIC)) {}

// Accepts a body that already exists, so its mode is up to the caller. The base class and the
// material override both get the same RID.
StaticBody3D::StaticBody3D(const RID &p_body)
    : PhysicsBody3D(p_body), physics_material(std::make_unique<engine::PhysicsMaterialOverride>(p_body)) {}

// Defined here, where PhysicsMaterialOverride is a complete type, as std::unique_ptr needs to
// delete it.
StaticBody3D::~StaticBody3D() = default;

void StaticBody3D::set_physics_material_override(const Ref<PhysicsMaterial> &p_physics_material_override) {
    physics_material->set(p_physics_material_override,
                          callable_mp(this, &StaticBody3D::_reload_physics_characteristics));
}

Ref<PhysicsMaterial> StaticBody3D::get_physics_material_override() const {
    return physics_material->get();
}

void StaticBody3D::set_constant_linear_velocity(const Vector3 &p_velocity) {
    constant_linear_velocity = p_velocity;
}

Vector3 StaticBody3D::get_constant_linear_velocity() const {
    return constant_linear_velocity;
}

void StaticBody3D::set_constant_angular_velocity(const Vector3 &p_velocity) {
    constant_angular_velocity = p_velocity;
}

Vector3 StaticBody3D::get_constant_angular_velocity() const {
    return constant_angular_velocity;
}

// The target of the callable passed along in set_physics_material_override; it applies the
// material currently held.
void StaticBody3D::_reload_physics_characteristics() {
    physics_material->apply();
}

void StaticBody3D::_bind_methods() {
    using Self = StaticBody3D;
    ClassDB::bind_method(D_METHOD("set_physics_material_override", "physics_material_override"),
                         &Self::set_physics_material_override);
    ClassDB::bind_method(D_METHOD("get_physics_material_override"), &Self::get_physics_material_override);
    ClassDB::bind_method(D_METHOD("set_constant_linear_velocity", "vel"), &Self::set_constant_linear_velocity);
    ClassDB::bind_method(D_METHOD("get_constant_linear_velocity"), &Self::get_constant_linear_velocity);
    ClassDB::bind_method(D_METHOD("set_constant_angular_velocity", "vel"), &Self::set_constant_angular_velocity);
    ClassDB::bind_method(D_METHOD("get_constant_angular_velocity"), &Self::get_constant_angular_velocity);

    ADD_PROPERTY(
        PropertyInfo(Variant::OBJECT, "physics_material_override", PROPERTY_HINT_RESOURCE_TYPE, "PhysicsMaterial"),
        "set_physics_material_override", "get_physics_material_override");
    ADD_GROUP("Constant Velocity", "constant_");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "constant_linear_velocity", PROPERTY_HINT_NONE, "suffix:m/s"),
                 "set_constant_linear_velocity", "get_constant_linear_velocity");
    // Stored in radians and shown in degrees, so 90 in the inspector is about 1.5708 here.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "constant_angular_velocity", PROPERTY_HINT_NONE, "radians_as_degrees"),
                 "set_constant_angular_velocity", "get_constant_angular_velocity");
}

} // namespace godot
