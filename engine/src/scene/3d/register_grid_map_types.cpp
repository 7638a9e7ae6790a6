#include "scene/3d/register_grid_map_types.h"

#include "core/object/class_db_access.h"
#include "core/object/inert_object.h"

#include <godot_cpp/classes/array_mesh.hpp>
#include <godot_cpp/classes/geometry_instance3d.hpp>
#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/mesh_library.hpp>
#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/classes/prism_mesh.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/texture.hpp>
#include <godot_cpp/classes/texture2d.hpp>
#include <godot_cpp/classes/torus_mesh.hpp>

namespace engine {

void register_grid_map_types() {
    ClassDBAccess::register_engine_class<godot::ArrayMesh>();
    ClassDBAccess::register_engine_class<godot::PrismMesh>();
    ClassDBAccess::register_engine_class<godot::TorusMesh>();
    ClassDBAccess::register_abstract_engine_class<godot::Texture>();
    ClassDBAccess::register_abstract_engine_class<godot::Texture2D>();
    ClassDBAccess::register_engine_class<godot::MeshLibrary>();
    ClassDBAccess::register_engine_class<godot::GridMap>();
    // Meshes that only draw, the images of previews, and instances drawn many times over.
    register_inert_classes<godot::PrimitiveMesh>({{"TextMesh", "PrimitiveMesh"}});
    register_inert_classes<godot::Mesh>({{"ImmediateMesh", "Mesh"}});
    register_inert_classes<godot::Texture2D>({{"ImageTexture", "Texture2D"}});
    register_inert_classes<godot::Resource>({{"MultiMesh", "Resource"}, {"Image", "Resource"}});
    register_inert_classes<godot::GeometryInstance3D>({{"MultiMeshInstance3D", "GeometryInstance3D"}});
}

} // namespace engine
