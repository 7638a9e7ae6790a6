/*
 * Carries navigation meshes between the resource class and the navigation server's own plain
 * structures. Outward, it copies geometry into NavigationMeshData and parameters into
 * BakeSettings; inward, `set_baked` writes a bake's result into the mesh. It reads and writes the
 * mesh's fields directly, bypassing the setters and their checks.
 */
#include "scene/resources/navigation_mesh_access.h"

namespace engine {

using godot::NavigationMesh;

// Makes a full copy, so later edits to the mesh do not reach data already handed out. The cell
// sizes go along with the geometry.
navigation::NavigationMeshData NavigationMeshAccess::data_of(const NavigationMesh &p_mesh) {
    navigation::NavigationMeshData data;
    data.vertices.assign(p_mesh.vertices.begin(), p_mesh.vertices.end());
    for (const godot::PackedInt32Array &polygon : p_mesh.polygons) {
        data.polygons.emplace_back(polygon.begin(), polygon.end());
    }
    data.cell_size = p_mesh.cell_size;
    data.cell_height = p_mesh.cell_height;
    return data;
}

navigation::NavigationMeshSource NavigationMeshAccess::source_of(const godot::Ref<NavigationMesh> &p_mesh) {
    if (p_mesh.is_null()) {
        // Becomes an empty source, which has to be tested before it is called.
        return nullptr;
    }
    // Captures the reference by value, so the mesh lives as long as any copy of the source, and
    // each call sees the geometry of that moment, including a newer bake.
    return [p_mesh] { return data_of(**p_mesh); };
}

navigation::BakeSettings NavigationMeshAccess::bake_settings_of(const NavigationMesh &p_mesh) {
    navigation::BakeSettings settings;
    settings.cell_size = p_mesh.cell_size;
    settings.cell_height = p_mesh.cell_height;
    settings.agent_height = p_mesh.agent_height;
    settings.agent_radius = p_mesh.agent_radius;
    settings.agent_max_climb = p_mesh.agent_max_climb;
    settings.agent_max_slope = p_mesh.agent_max_slope;
    settings.region_min_size = p_mesh.region_min_size;
    settings.region_merge_size = p_mesh.region_merge_size;
    settings.edge_max_length = p_mesh.edge_max_length;
    settings.edge_max_error = p_mesh.edge_max_error;
    settings.vertices_per_polygon = p_mesh.vertices_per_polygon;
    // Converted by number, so both enums must keep their values in step.
    settings.partition = navigation::SamplePartition(p_mesh.sample_partition_type);
    settings.filter_low_hanging_obstacles = p_mesh.filter_low_hanging_obstacles;
    settings.filter_ledge_spans = p_mesh.filter_ledge_spans;
    settings.filter_walkable_low_height_spans = p_mesh.filter_walkable_low_height_spans;
    // True only if the box is larger than zero on all three axes. The bounds below are filled in
    // either way, so check this flag before using them.
    settings.has_bounds = p_mesh.filter_baking_aabb.has_volume();
    // With position (-5, 0, -5), offset (10, 0, 0) and size (10, 4, 10), the bounds run from (5,
    // 0, -5) to (15, 4, 5).
    settings.bounds_min = p_mesh.filter_baking_aabb.position + p_mesh.filter_baking_aabb_offset;
    settings.bounds_max = settings.bounds_min + p_mesh.filter_baking_aabb.size;
    return settings;
}

void NavigationMeshAccess::set_baked(NavigationMesh &r_mesh, const navigation::NavigationMeshData &p_baked) {
    // Must come first, since the loops below append. The mesh keeps its own cell sizes; those in
    // p_baked are not copied back.
    r_mesh.clear();
    for (const godot::Vector3 &vertex : p_baked.vertices) {
        r_mesh.vertices.push_back(vertex);
    }
    for (const std::vector<int32_t> &polygon : p_baked.polygons) {
        godot::PackedInt32Array indices;
        for (int32_t index : polygon) {
            indices.push_back(index);
        }
        r_mesh.polygons.push_back(indices);
    }
}

} // namespace engine
