#pragma once

#include <godot_cpp/classes/physics_body3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <memory>

namespace engine {
class PhysicsMaterialOverride;
} // namespace engine

namespace godot {

class PhysicsMaterial;

// Never moved by the simulation; code may move it, which teleports it.
class StaticBody3D : public PhysicsBody3D {
    GDCLASS(StaticBody3D, PhysicsBody3D)

public:
    StaticBody3D();
    ~StaticBody3D() override;

    void set_physics_material_override(const Ref<PhysicsMaterial> &p_physics_material_override);
    Ref<PhysicsMaterial> get_physics_material_override() const;
    // Kept; what touches the body is not carried along.
    void set_constant_linear_velocity(const Vector3 &p_velocity);
    Vector3 get_constant_linear_velocity() const;
    void set_constant_angular_velocity(const Vector3 &p_velocity);
    Vector3 get_constant_angular_velocity() const;

protected:
    // For the bodies that derive from this one with a body of another mode.
    explicit StaticBody3D(const RID &p_body);
    static void _bind_methods();

private:
    std::unique_ptr<engine::PhysicsMaterialOverride> physics_material;
    Vector3 constant_linear_velocity;
    Vector3 constant_angular_velocity;

    void _reload_physics_characteristics();
};

} // namespace godot
