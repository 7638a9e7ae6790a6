#pragma once

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class CollisionShape3D;
class MeshInstance3D;

// A turret's shot: a capsule stretched between two points that damages whatever touches it, for a while.
class Beam : public Area3D {
    GDCLASS(Beam, Area3D)

public:
    void _enter_tree() override;
    void _process(double delta) override;

    // Global points; the beam reaches one unit beyond each.
    void set_endpoints(const Vector3 &from, const Vector3 &to);
    void set_lifetime(float seconds);

protected:
    static void _bind_methods() {}

private:
    MeshInstance3D *mesh_instance = nullptr;
    Ref<CapsuleMesh> capsule_mesh;
    CollisionShape3D *collision_shape = nullptr;
    Ref<CapsuleShape3D> capsule_shape;
    // Seconds on the tick clock; 0 never expires.
    float expiry_time = 0.0f;

    void on_body_entered(Node3D *body);
    static float now_seconds();
};

} // namespace godot
