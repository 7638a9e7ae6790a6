/*
 * Registers the grid map classes with the class database, meshes first, then MeshLibrary and
 * finally GridMap.
 */
#include "scene/3d/register_grid_map_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/array_mesh.hpp>
#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/mesh_library.hpp>
#include <godot_cpp/classes/prism_mesh.hpp>
#include <godot_cpp/classes/torus_mesh.hpp>

namespace engine {

void register_grid_map_types() {
    // Each call registers a single class; ArrayMesh comes ahead of the primitive meshes and
    // MeshLibrary ahead of GridMap.
    ClassDBAccess::register_engine_class<godot::ArrayMesh>();
    ClassDBAccess::register_engine_class<godot::PrismMesh>();
    ClassDBAccess::register_engine_class<godot::TorusMesh>();
    ClassDBAccess::register_engine_class<godot::MeshLibrary>();
    ClassDBAccess::register_engine_class<godot::GridMap>();
}

} // namespace engine
