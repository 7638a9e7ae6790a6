#pragma once

#include "servers/navigation_3d/bake_settings.h"
#include "servers/navigation_3d/navigation_mesh_data.h"

#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/ref.hpp>

namespace engine {

// A navigation mesh as the navigation server reads and bakes it.
struct NavigationMeshAccess {
    static navigation::NavigationMeshData data_of(const godot::NavigationMesh &p_mesh);
    // Reads the mesh whenever asked, holding it meanwhile; a null mesh gives a source of nothing.
    static navigation::NavigationMeshSource source_of(const godot::Ref<godot::NavigationMesh> &p_mesh);
    static navigation::BakeSettings bake_settings_of(const godot::NavigationMesh &p_mesh);
    // Replaces the vertices and polygons with a bake's.
    static void set_baked(godot::NavigationMesh &r_mesh, const navigation::NavigationMeshData &p_baked);
};

} // namespace engine
