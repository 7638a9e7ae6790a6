/*
 * Keeps a map's regions and settings and serves queries from the mesh built at the last
 * synchronisation. Changes only raise a flag; sync() then merges all regions and replaces the
 * whole mesh at once, so several changes cost one rebuild. Queries made in between still see the
 * old mesh.
 */
#include "servers/navigation_3d/map.h"

#include "servers/navigation_3d/detour_nav_mesh.h"
#include "servers/navigation_3d/map_polygons.h"
#include "servers/navigation_3d/region.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace engine::navigation {

Map::Map(const godot::RID &p_rid) : rid(p_rid) {}

Map::~Map() {
    // Ends only because set_map(nullptr) has to take the region out of this list through
    // remove_region().
    while (!regions.empty()) {
        regions.back()->set_map(nullptr);
    }
}

void Map::set_cell_size(godot::real_t p_cell_size) {
    ERR_FAIL_COND_MSG(p_cell_size <= 0, "A navigation map's cell size must be greater than 0.");
    cell_size = p_cell_size;
    changed = true;
}

void Map::set_cell_height(godot::real_t p_cell_height) {
    ERR_FAIL_COND_MSG(p_cell_height <= 0, "A navigation map's cell height must be greater than 0.");
    cell_height = p_cell_height;
    changed = true;
}

void Map::add_region(Region *p_region) {
    regions.push_back(p_region);
    changed = true;
}

void Map::remove_region(Region *p_region) {
    // Removing a region that is not in the list leaves the list as it is.
    regions.erase(std::remove(regions.begin(), regions.end(), p_region), regions.end());
    changed = true;
}

bool Map::sync() {
    if (!changed) {
        return false;
    }
    changed = false;
    navmesh =
        DetourNavMesh::build(MapPolygons::merge(regions, cell_size, cell_height, DetourNavMesh::MAX_POLYGON_VERTICES));
    // Counts even when the build gave no mesh, so an empty map also passes for synchronised.
    iteration_id++;
    return true;
}

bool Map::_is_queryable() const {
    ERR_FAIL_COND_V_MSG(iteration_id == 0, false,
                        "A navigation map was queried before its first synchronisation, which happens in the "
                        "navigation step of the physics frame; map_get_iteration_id() tells when it has.");
    // After the first synchronisation a missing mesh is no error: paths come back empty and the
    // closest point is the origin.
    return navmesh != nullptr;
}

void Map::get_path(const godot::Vector3 &p_origin, const godot::Vector3 &p_destination, bool p_optimize,
                   uint32_t p_navigation_layers, std::vector<godot::Vector3> &r_path) const {
    r_path.clear();
    if (_is_queryable()) {
        navmesh->get_path(p_origin, p_destination, p_optimize, p_navigation_layers, r_path);
    }
}

godot::Vector3 Map::get_closest_point(const godot::Vector3 &p_point) const {
    if (!_is_queryable()) {
        return godot::Vector3();
    }
    return navmesh->get_closest_point(p_point);
}

} // namespace engine::navigation
