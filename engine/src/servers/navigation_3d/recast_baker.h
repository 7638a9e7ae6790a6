#pragma once

#include "servers/navigation_3d/bake_settings.h"
#include "servers/navigation_3d/navigation_mesh_data.h"

#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace engine::navigation {

// Recast's polygon mesh of the triangles p_faces (three points each, front faces as the engine winds them), in
// their space and in the engine's winding. Nothing to walk on gives no polygons; a failing step is reported.
NavigationMeshData bake_polygon_mesh(const BakeSettings &p_settings, const std::vector<godot::Vector3> &p_faces);

} // namespace engine::navigation
