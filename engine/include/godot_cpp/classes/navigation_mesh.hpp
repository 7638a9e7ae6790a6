/*
 * Stores a walkable surface as one array of vertices and a list of polygons that index into it,
 * beside the parameters for baking such a surface. Vertices and polygons are set by separate
 * calls, so an index only means something against the vertices held at the time. Polygons are
 * added and read one at a time through the public methods, and as a whole through the private
 * Array pair used for storage. NavigationMeshAccess, a friend, can reach the private data without
 * those conversions.
 */
#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace engine {
// Declared ahead because a friend declaration with a qualified name must refer to a type already
// declared.
struct NavigationMeshAccess;
} // namespace engine

namespace godot {

// Convex polygons to walk on, over shared vertices, and the settings a bake makes them with.
class NavigationMesh : public Resource {
    GDCLASS(NavigationMesh, Resource)
    friend struct ::engine::NavigationMeshAccess;

public:
    // SAMPLE_PARTITION_MAX is one past the last choice and not a choice itself: valid values are 0
    // to 2. The same holds for the MAX of the two enums below.
    enum SamplePartitionType {
        SAMPLE_PARTITION_WATERSHED = 0,
        SAMPLE_PARTITION_MONOTONE = 1,
        SAMPLE_PARTITION_LAYERS = 2,
        SAMPLE_PARTITION_MAX = 3,
    };
    // These are plain choices, not flags: combining values 0 and 1 with a bitwise or gives 1,
    // static colliders alone, and not PARSED_GEOMETRY_BOTH.
    enum ParsedGeometryType {
        PARSED_GEOMETRY_MESH_INSTANCES = 0,
        PARSED_GEOMETRY_STATIC_COLLIDERS = 1,
        PARSED_GEOMETRY_BOTH = 2,
        PARSED_GEOMETRY_MAX = 3,
    };
    // The two group modes find their nodes through source_group_name; the first mode has no use
    // for it.
    enum SourceGeometryMode {
        SOURCE_GEOMETRY_ROOT_NODE_CHILDREN = 0,
        SOURCE_GEOMETRY_GROUPS_WITH_CHILDREN = 1,
        SOURCE_GEOMETRY_GROUPS_EXPLICIT = 2,
        SOURCE_GEOMETRY_MAX = 3,
    };

    NavigationMesh() = default;

    void set_sample_partition_type(SamplePartitionType p_sample_partition_type);
    SamplePartitionType get_sample_partition_type() const;
    void set_parsed_geometry_type(ParsedGeometryType p_geometry_type);
    ParsedGeometryType get_parsed_geometry_type() const;
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const;
    // Layer numbers run from 1 to 32.
    void set_collision_mask_value(int32_t p_layer_number, bool p_value);
    bool get_collision_mask_value(int32_t p_layer_number) const;
    void set_source_geometry_mode(SourceGeometryMode p_mode);
    SourceGeometryMode get_source_geometry_mode() const;
    void set_source_group_name(const StringName &p_group_name);
    StringName get_source_group_name() const;

    void set_cell_size(double p_cell_size);
    double get_cell_size() const;
    void set_cell_height(double p_cell_height);
    double get_cell_height() const;
    void set_agent_height(double p_agent_height);
    double get_agent_height() const;
    void set_agent_radius(double p_agent_radius);
    // Not const, as in the binding.
    double get_agent_radius();
    void set_agent_max_climb(double p_agent_max_climb);
    double get_agent_max_climb() const;
    // In degrees.
    void set_agent_max_slope(double p_agent_max_slope);
    double get_agent_max_slope() const;
    void set_region_min_size(double p_region_min_size);
    double get_region_min_size() const;
    void set_region_merge_size(double p_region_merge_size);
    double get_region_merge_size() const;
    void set_edge_max_length(double p_edge_max_length);
    double get_edge_max_length() const;
    void set_edge_max_error(double p_edge_max_error);
    double get_edge_max_error() const;
    void set_vertices_per_polygon(double p_vertices_per_polygon);
    double get_vertices_per_polygon() const;
    void set_detail_sample_distance(double p_detail_sample_distance);
    double get_detail_sample_distance() const;
    void set_detail_sample_max_error(double p_detail_sample_max_error);
    double get_detail_sample_max_error() const;
    void set_filter_low_hanging_obstacles(bool p_filter_low_hanging_obstacles);
    bool get_filter_low_hanging_obstacles() const;
    void set_filter_ledge_spans(bool p_filter_ledge_spans);
    bool get_filter_ledge_spans() const;
    void set_filter_walkable_low_height_spans(bool p_filter_walkable_low_height_spans);
    bool get_filter_walkable_low_height_spans() const;
    // A box with volume limits the bake to it, moved by the offset.
    void set_filter_baking_aabb(const AABB &p_baking_aabb);
    AABB get_filter_baking_aabb() const;
    void set_filter_baking_aabb_offset(const Vector3 &p_baking_aabb_offset);
    Vector3 get_filter_baking_aabb_offset() const;

    // The polygons index into this array, so a shorter one needs polygons whose indices still fit
    // it.
    void set_vertices(const PackedVector3Array &p_vertices);
    PackedVector3Array get_vertices() const;
    // Indices into the vertices, clockwise seen from above.
    void add_polygon(const PackedInt32Array &p_polygon);
    int32_t get_polygon_count() const;
    // Not const, as in the binding.
    PackedInt32Array get_polygon(int32_t p_idx);
    void clear_polygons();
    // The vertices and the polygons; the settings stay.
    void clear();

protected:
    static void _bind_methods();

private:
    PackedVector3Array vertices;
    // Each entry is one polygon's indices. {0, 1, 2} and {0, 2, 3} share the edge 0-2 by naming
    // the same two vertices, so moving vertex 2 moves both polygons.
    std::vector<PackedInt32Array> polygons;

    SamplePartitionType sample_partition_type = SAMPLE_PARTITION_WATERSHED;
    ParsedGeometryType parsed_geometry_type = PARSED_GEOMETRY_MESH_INSTANCES;
    // Every layer counts at first. Layer n is bit n - 1, so turning off layer 3 clears the value 4
    // and leaves 0xFFFFFFFB.
    uint32_t collision_mask = 0xFFFFFFFF;
    SourceGeometryMode source_geometry_mode = SOURCE_GEOMETRY_ROOT_NODE_CHILDREN;
    StringName source_group_name = "navigation_mesh_source_group";
    // The setters take a double, but real_t is a float in single precision builds: 0.25 comes back
    // exactly, 0.1 only nearly, so compare with a tolerance.
    real_t cell_size = 0.25;
    real_t cell_height = 0.25;
    // Read these against the cell sizes: by default an agent is 1.5 / 0.25 = 6 cells high, 0.5 /
    // 0.25 = 2 cells in radius, and climbs 0.25 / 0.25 = 1 cell. Changing a cell size changes
    // these ratios too.
    real_t agent_height = 1.5;
    real_t agent_radius = 0.5;
    real_t agent_max_climb = 0.25;
    real_t agent_max_slope = 45;
    real_t region_min_size = 2;
    real_t region_merge_size = 20;
    real_t edge_max_length = 0;
    real_t edge_max_error = 1.3;
    // A count, though kept as a real_t like its neighbours.
    real_t vertices_per_polygon = 6;
    real_t detail_sample_distance = 6;
    real_t detail_sample_max_error = 1;
    bool filter_low_hanging_obstacles = false;
    bool filter_ledge_spans = false;
    bool filter_walkable_low_height_spans = false;
    // Starts without volume, so a bake is not limited and the offset has nothing to move until a
    // box is set.
    AABB filter_baking_aabb;
    Vector3 filter_baking_aabb_offset;

    // The stored form of the polygons: an Array of PackedInt32Array.
    void _set_polygons(const Array &p_polygons);
    Array _get_polygons() const;
};

} // namespace godot

// Lets the enum pass through Variant, which the bound setters and getters need. The macro
// specialises templates of the godot namespace, so it stands at global scope, after the complete
// class.
VARIANT_ENUM_CAST(godot::NavigationMesh::SamplePartitionType);
VARIANT_ENUM_CAST(godot::NavigationMesh::ParsedGeometryType);
VARIANT_ENUM_CAST(godot::NavigationMesh::SourceGeometryMode);
