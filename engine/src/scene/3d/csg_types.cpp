/*
 * Registers the CSG node classes with the class database in one call, which has to come after
 * their 3D base classes are registered.
 */
#include "scene/3d/csg_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/csg_box3d.hpp>
#include <godot_cpp/classes/csg_combiner3d.hpp>
#include <godot_cpp/classes/csg_cylinder3d.hpp>
#include <godot_cpp/classes/csg_mesh3d.hpp>
#include <godot_cpp/classes/csg_polygon3d.hpp>
#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/classes/csg_sphere3d.hpp>
#include <godot_cpp/classes/csg_torus3d.hpp>

namespace engine {

void register_csg_types() {
    // A base has to be known before the classes derived from it, so CSGShape3D comes first and
    // CSGPrimitive3D precedes the primitives. These two are registered as abstract, since they
    // serve as bases.
    ClassDBAccess::register_abstract_engine_class<godot::CSGShape3D>();
    ClassDBAccess::register_engine_class<godot::CSGCombiner3D>();
    ClassDBAccess::register_abstract_engine_class<godot::CSGPrimitive3D>();
    ClassDBAccess::register_engine_class<godot::CSGPolygon3D>();
    ClassDBAccess::register_engine_class<godot::CSGMesh3D>();
    ClassDBAccess::register_engine_class<godot::CSGSphere3D>();
    ClassDBAccess::register_engine_class<godot::CSGBox3D>();
    ClassDBAccess::register_engine_class<godot::CSGCylinder3D>();
    ClassDBAccess::register_engine_class<godot::CSGTorus3D>();
}

} // namespace engine
