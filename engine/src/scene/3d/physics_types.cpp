#include "scene/3d/physics_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>

namespace engine {

void register_physics_types() {
    ClassDBAccess::register_engine_class<godot::ConcavePolygonShape3D>();
    ClassDBAccess::register_engine_class<godot::ConvexPolygonShape3D>();
}

} // namespace engine
