/*
 * Adds the remaining physics shapes, the physics material, the animatable body and the ray cast
 * node to the class database in a single call.
 */
#include "scene/3d/physics_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/animatable_body3d.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/height_map_shape3d.hpp>
#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/classes/ray_cast3d.hpp>
#include <godot_cpp/classes/separation_ray_shape3d.hpp>
#include <godot_cpp/classes/world_boundary_shape3d.hpp>

namespace engine {

// Call it once the base classes are registered: AnimatableBody3D, for one, derives from
// StaticBody3D, which is not in this list. The classes named here do not derive from one another.
void register_physics_types() {
    ClassDBAccess::register_engine_class<godot::ConcavePolygonShape3D>();
    ClassDBAccess::register_engine_class<godot::ConvexPolygonShape3D>();
    ClassDBAccess::register_engine_class<godot::HeightMapShape3D>();
    ClassDBAccess::register_engine_class<godot::WorldBoundaryShape3D>();
    ClassDBAccess::register_engine_class<godot::SeparationRayShape3D>();
    ClassDBAccess::register_engine_class<godot::PhysicsMaterial>();
    ClassDBAccess::register_engine_class<godot::AnimatableBody3D>();
    ClassDBAccess::register_engine_class<godot::RayCast3D>();
}

} // namespace engine
