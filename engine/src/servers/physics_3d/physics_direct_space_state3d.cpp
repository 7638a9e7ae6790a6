/*
 * Answers a script's ray query against one physics space. The state holds only the space's RID and
 * looks the space up in the server at each call, so a state kept after its space was freed reports
 * an error and returns an empty dictionary. The script's parameters are turned into the engine's
 * own query, the space casts the ray, and the hit is unpacked into a dictionary.
 */
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>

#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/ray_cast.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

namespace {

// A new option has to be added here too, or the cast will not see what the script set.
engine::physics::RayQuery to_query(const PhysicsRayQueryParameters3D &p_parameters) {
    engine::physics::RayQuery query;
    query.from = p_parameters.get_from();
    query.to = p_parameters.get_to();
    query.collision_mask = p_parameters.get_collision_mask();
    query.exclude = p_parameters.get_exclude();
    query.collide_with_bodies = p_parameters.is_collide_with_bodies_enabled();
    query.collide_with_areas = p_parameters.is_collide_with_areas_enabled();
    query.hit_from_inside = p_parameters.is_hit_from_inside_enabled();
    query.hit_back_faces = p_parameters.is_hit_back_faces_enabled();
    return query;
}

} // namespace

Dictionary PhysicsDirectSpaceState3D::intersect_ray(const Ref<PhysicsRayQueryParameters3D> &p_parameters) {
    ERR_FAIL_COND_V(p_parameters.is_null(), Dictionary());
    engine::physics::Space *physics_space = engine::physics::PhysicsServer::get_singleton().get_space(space);
    ERR_FAIL_NULL_V(physics_space, Dictionary());
    const engine::physics::RayQuery query = to_query(*p_parameters.ptr());
    engine::physics::RayHit hit;
    // A miss is an ordinary result and gives an empty dictionary without an error. The hit's
    // object is followed only after this check.
    if (!physics_space->cast_ray(query, hit)) {
        return Dictionary();
    }
    Dictionary result;
    result["position"] = hit.position;
    result["normal"] = hit.normal;
    result["face_index"] = hit.face_index;
    // Variant stores integers as signed 64-bit values, hence the cast.
    result["collider_id"] = int64_t(hit.object->get_instance_id());
    // Resolved through the id, so this is null if the instance no longer exists.
    result["collider"] = ObjectDB::get_instance(hit.object->get_instance_id());
    result["shape"] = hit.shape;
    result["rid"] = hit.object->get_rid();
    return result;
}

void PhysicsDirectSpaceState3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("intersect_ray", "parameters"), &PhysicsDirectSpaceState3D::intersect_ray);
}

} // namespace godot
