/*
 * Runs a bake in three steps: read the settings from the mesh resource, collect the source
 * geometry below the root, and write the result back into the same resource. Both inputs are
 * checked first, so a missing mesh or node leaves everything as it was.
 */
#include "scene/3d/navigation_mesh_baker.h"

#include "scene/3d/navigation_source_geometry.h"
#include "scene/resources/navigation_mesh_access.h"
#include "servers/navigation_3d/recast_baker.h"

#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace engine {

void NavigationMeshBaker::bake(const godot::Ref<godot::NavigationMesh> &p_mesh, godot::Node *p_root) {
    ERR_FAIL_COND_MSG(p_mesh.is_null(), "Baking the navigation mesh requires a valid `NavigationMesh` resource.");
    ERR_FAIL_NULL_MSG(p_root, "Baking the navigation mesh requires a node to parse the source geometry under.");
    const navigation::NavigationMeshData baked = navigation::bake_polygon_mesh(
        NavigationMeshAccess::bake_settings_of(**p_mesh), NavigationSourceGeometry::collect(**p_mesh, p_root));
    NavigationMeshAccess::set_baked(**p_mesh, baked);
}

} // namespace engine
