/*
 * Holds the settings for baking a navigation mesh and the geometry a bake produces: a vertex array
 * plus a list of polygons, each a PackedInt32Array of indices into the vertices. Setters check
 * their value, then narrow it to the stored type; a refused value prints an error and leaves the
 * field as it was. None of them emits a change signal, so a reader sees new values when it next
 * reads the mesh. NavigationMeshAccess reads the fields directly to fill bake settings and writes
 * baked geometry back. `_bind_methods` exposes it all to scripts, the inspector and saved
 * resources.
 */
#include <godot_cpp/classes/navigation_mesh.hpp>

#include "core/math/layer_bits.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

// The MAX enumerator serves as an exclusive upper limit here and in the other two enum setters.
// Scripts can pass any integer as an enum, so the check is what keeps the field a real enumerator,
// and bake_settings_of later casts it by number without checking again.
void NavigationMesh::set_sample_partition_type(SamplePartitionType p_sample_partition_type) {
    ERR_FAIL_INDEX(p_sample_partition_type, SAMPLE_PARTITION_MAX);
    sample_partition_type = p_sample_partition_type;
}

NavigationMesh::SamplePartitionType NavigationMesh::get_sample_partition_type() const {
    return sample_partition_type;
}

// Refuses negative numbers as well as PARSED_GEOMETRY_MAX and above, so MAX itself can never be
// stored.
void NavigationMesh::set_parsed_geometry_type(ParsedGeometryType p_geometry_type) {
    ERR_FAIL_INDEX(p_geometry_type, PARSED_GEOMETRY_MAX);
    parsed_geometry_type = p_geometry_type;
}

NavigationMesh::ParsedGeometryType NavigationMesh::get_parsed_geometry_type() const {
    return parsed_geometry_type;
}

// Replaces all 32 layers at once. Any bit pattern is valid, 0 included, so there is nothing to
// check.
void NavigationMesh::set_collision_mask(uint32_t p_mask) {
    collision_mask = p_mask;
}

uint32_t NavigationMesh::get_collision_mask() const {
    return collision_mask;
}

// Changes one layer of the mask and leaves the others alone. Layers are counted from 1, not 0, so
// a caller looping over bit positions has to add one: 0 and 33 are both refused and the mask keeps
// its value.
void NavigationMesh::set_collision_mask_value(int32_t p_layer_number, bool p_value) {
    ERR_FAIL_COND_MSG(!engine::is_layer_number(p_layer_number),
                      "Collision layer number must be between 1 and 32 inclusive.");
    collision_mask = engine::with_layer(collision_mask, p_layer_number, p_value);
}

// Returns false both for a layer that is off and for a number out of range; the printed error is
// what tells the two apart.
bool NavigationMesh::get_collision_mask_value(int32_t p_layer_number) const {
    ERR_FAIL_COND_V_MSG(!engine::is_layer_number(p_layer_number), false,
                        "Collision layer number must be between 1 and 32 inclusive.");
    return engine::has_layer(collision_mask, p_layer_number);
}

void NavigationMesh::set_source_geometry_mode(SourceGeometryMode p_mode) {
    ERR_FAIL_INDEX(p_mode, SOURCE_GEOMETRY_MAX);
    source_geometry_mode = p_mode;
}

NavigationMesh::SourceGeometryMode NavigationMesh::get_source_geometry_mode() const {
    return source_geometry_mode;
}

// Stored whatever the source geometry mode is, so the mode and the group name can be set in either
// order, as happens when a saved resource is loaded property by property.
void NavigationMesh::set_source_group_name(const StringName &p_group_name) {
    source_group_name = p_group_name;
}

StringName NavigationMesh::get_source_group_name() const {
    return source_group_name;
}

// Zero is refused here and for the cell height, unlike the agent and region sizes, because a cell
// without extent cannot divide space into a grid. The check runs on the double, before it is
// narrowed to real_t.
void NavigationMesh::set_cell_size(double p_cell_size) {
    ERR_FAIL_COND(p_cell_size <= 0);
    cell_size = real_t(p_cell_size);
}

// Widens the stored real_t back to double. Where real_t is a float, a value set as 0.3 comes back
// as about 0.3000000119, so compare results approximately rather than with ==.
double NavigationMesh::get_cell_size() const {
    return cell_size;
}

// Independent of the cell size: the cells may be flatter or taller than they are wide, and data_of
// passes both on with the geometry.
void NavigationMesh::set_cell_height(double p_cell_height) {
    ERR_FAIL_COND(p_cell_height <= 0);
    cell_height = real_t(p_cell_height);
}

double NavigationMesh::get_cell_height() const {
    return cell_height;
}

// Zero is accepted; the height is not compared with the climb or the cell height, so the agent
// settings can be assigned in any order.
void NavigationMesh::set_agent_height(double p_agent_height) {
    ERR_FAIL_COND(p_agent_height < 0);
    agent_height = real_t(p_agent_height);
}

double NavigationMesh::get_agent_height() const {
    return agent_height;
}

// The radius may be zero, and is kept as given rather than rounded to a whole number of cells.
void NavigationMesh::set_agent_radius(double p_agent_radius) {
    ERR_FAIL_COND(p_agent_radius < 0);
    agent_radius = real_t(p_agent_radius);
}

double NavigationMesh::get_agent_radius() {
    return agent_radius;
}

void NavigationMesh::set_agent_max_climb(double p_agent_max_climb) {
    ERR_FAIL_COND(p_agent_max_climb < 0);
    agent_max_climb = real_t(p_agent_max_climb);
}

double NavigationMesh::get_agent_max_climb() const {
    return agent_max_climb;
}

// An angle in degrees, with both ends allowed: 0 and 90 pass, 90.5 is refused and the previous
// slope stays. A value in radians would pass the check unnoticed, since it also lies in that
// range.
void NavigationMesh::set_agent_max_slope(double p_agent_max_slope) {
    ERR_FAIL_COND(p_agent_max_slope < 0 || p_agent_max_slope > 90);
    agent_max_slope = real_t(p_agent_max_slope);
}

double NavigationMesh::get_agent_max_slope() const {
    return agent_max_slope;
}

// Not compared with region_merge_size, so neither of the two has to be set before the other.
void NavigationMesh::set_region_min_size(double p_region_min_size) {
    ERR_FAIL_COND(p_region_min_size < 0);
    region_min_size = real_t(p_region_min_size);
}

double NavigationMesh::get_region_min_size() const {
    return region_min_size;
}

void NavigationMesh::set_region_merge_size(double p_region_merge_size) {
    ERR_FAIL_COND(p_region_merge_size < 0);
    region_merge_size = real_t(p_region_merge_size);
}

double NavigationMesh::get_region_merge_size() const {
    return region_merge_size;
}

void NavigationMesh::set_edge_max_length(double p_edge_max_length) {
    ERR_FAIL_COND(p_edge_max_length < 0);
    edge_max_length = real_t(p_edge_max_length);
}

double NavigationMesh::get_edge_max_length() const {
    return edge_max_length;
}

// The setter takes anything from 0 up, while the inspector's slider, declared in `_bind_methods`,
// starts at 0.1. A script can therefore store a smaller error than the slider offers.
void NavigationMesh::set_edge_max_error(double p_edge_max_error) {
    ERR_FAIL_COND(p_edge_max_error < 0);
    edge_max_error = real_t(p_edge_max_error);
}

double NavigationMesh::get_edge_max_error() const {
    return edge_max_error;
}

// A polygon needs at least three corners, hence the lower limit. The count is a floating-point
// property, so 3.5 passes here; the whole steps come from the inspector's range hint.
void NavigationMesh::set_vertices_per_polygon(double p_vertices_per_polygon) {
    ERR_FAIL_COND(p_vertices_per_polygon < 3);
    vertices_per_polygon = real_t(p_vertices_per_polygon);
}

double NavigationMesh::get_vertices_per_polygon() const {
    return vertices_per_polygon;
}

// The limit is tested on the double, so exactly 0.1 passes. As a float it is stored as about
// 0.1000000015, just above the limit, so passing the getter's result back to the setter is
// accepted too.
void NavigationMesh::set_detail_sample_distance(double p_detail_sample_distance) {
    ERR_FAIL_COND(p_detail_sample_distance < 0.1);
    detail_sample_distance = real_t(p_detail_sample_distance);
}

double NavigationMesh::get_detail_sample_distance() const {
    return detail_sample_distance;
}

void NavigationMesh::set_detail_sample_max_error(double p_detail_sample_max_error) {
    ERR_FAIL_COND(p_detail_sample_max_error < 0);
    detail_sample_max_error = real_t(p_detail_sample_max_error);
}

double NavigationMesh::get_detail_sample_max_error() const {
    return detail_sample_max_error;
}

void NavigationMesh::set_filter_low_hanging_obstacles(bool p_filter_low_hanging_obstacles) {
    filter_low_hanging_obstacles = p_filter_low_hanging_obstacles;
}

bool NavigationMesh::get_filter_low_hanging_obstacles() const {
    return filter_low_hanging_obstacles;
}

void NavigationMesh::set_filter_ledge_spans(bool p_filter_ledge_spans) {
    filter_ledge_spans = p_filter_ledge_spans;
}

bool NavigationMesh::get_filter_ledge_spans() const {
    return filter_ledge_spans;
}

void NavigationMesh::set_filter_walkable_low_height_spans(bool p_filter_walkable_low_height_spans) {
    filter_walkable_low_height_spans = p_filter_walkable_low_height_spans;
}

bool NavigationMesh::get_filter_walkable_low_height_spans() const {
    return filter_walkable_low_height_spans;
}

// Kept as given, with no check on its size. A box lacking volume on any axis counts as no limit,
// which bake_settings_of decides when it reads the mesh.
void NavigationMesh::set_filter_baking_aabb(const AABB &p_baking_aabb) {
    filter_baking_aabb = p_baking_aabb;
}

AABB NavigationMesh::get_filter_baking_aabb() const {
    return filter_baking_aabb;
}

// Kept apart from the box and added to its position in bake_settings_of, so the baked area can be
// moved without rewriting the box, and `get_filter_baking_aabb` still returns what was set.
void NavigationMesh::set_filter_baking_aabb_offset(const Vector3 &p_baking_aabb_offset) {
    filter_baking_aabb_offset = p_baking_aabb_offset;
}

Vector3 NavigationMesh::get_filter_baking_aabb_offset() const {
    return filter_baking_aabb_offset;
}

// Replaces the vertices and leaves the polygons alone. Their indices are not compared with the new
// vertex count, so a caller that shortens or reorders the array must replace the polygons as well.
void NavigationMesh::set_vertices(const PackedVector3Array &p_vertices) {
    vertices = p_vertices;
}

PackedVector3Array NavigationMesh::get_vertices() const {
    return vertices;
}

// Appends without looking at the indices or their number, so vertices and polygons may be filled
// in either order. The new polygon's index is the count before the call.
void NavigationMesh::add_polygon(const PackedInt32Array &p_polygon) {
    polygons.push_back(p_polygon);
}

int32_t NavigationMesh::get_polygon_count() const {
    return int32_t(polygons.size());
}

// The size is cast to a signed type so that a negative index compares as negative and is refused
// with the too-large ones. Both give an empty array, which is also what a stored empty polygon
// gives; check against `get_polygon_count` to tell them apart.
PackedInt32Array NavigationMesh::get_polygon(int32_t p_idx) {
    ERR_FAIL_INDEX_V(p_idx, int32_t(polygons.size()), PackedInt32Array());
    return polygons[p_idx];
}

// Keeps the vertices, for callers about to add new polygons over the same points; `clear` drops
// both.
void NavigationMesh::clear_polygons() {
    polygons.clear();
}

// Empties the geometry but none of the bake settings, so the mesh can be baked again with the same
// parameters. set_baked relies on this before it fills in new geometry.
void NavigationMesh::clear() {
    polygons.clear();
    vertices.clear();
}

// Setter behind the stored "polygons" property: turns the untyped Array of a saved resource back
// into typed polygons. It replaces rather than appends, so an empty Array leaves the mesh without
// polygons.
void NavigationMesh::_set_polygons(const Array &p_polygons) {
    polygons.clear();
    for (int64_t i = 0; i < p_polygons.size(); i++) {
        // The type must match exactly; a plain Array of integers is refused too, not converted. A
        // bad entry is reported and skipped while the rest still load, so later polygons move
        // down: with entries 0 and 2 good and 1 bad, the mesh gets two polygons and entry 2
        // becomes polygon 1.
        ERR_CONTINUE_MSG(p_polygons[i].get_type() != Variant::PACKED_INT32_ARRAY,
                         "A navigation mesh's stored polygons must each be a PackedInt32Array.");
        polygons.push_back(p_polygons[i]);
    }
}

// Builds a new Array on each call, one PackedInt32Array per polygon in order, which is the form
// `_set_polygons` accepts. Adding to or removing from the result does not alter the mesh.
Array NavigationMesh::_get_polygons() const {
    Array stored;
    for (const PackedInt32Array &polygon : polygons) {
        stored.push_back(polygon);
    }
    return stored;
}

// Methods are bound before the properties because ADD_PROPERTY looks up its setter and getter by
// name among the methods already bound; a property registered ahead of them would fail. The method
// and property names are what scripts and saved files use, so renaming one breaks them.
void NavigationMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_sample_partition_type", "sample_partition_type"),
                         &NavigationMesh::set_sample_partition_type);
    ClassDB::bind_method(D_METHOD("get_sample_partition_type"), &NavigationMesh::get_sample_partition_type);
    ClassDB::bind_method(D_METHOD("set_parsed_geometry_type", "geometry_type"),
                         &NavigationMesh::set_parsed_geometry_type);
    ClassDB::bind_method(D_METHOD("get_parsed_geometry_type"), &NavigationMesh::get_parsed_geometry_type);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "mask"), &NavigationMesh::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &NavigationMesh::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_collision_mask_value", "layer_number", "value"),
                         &NavigationMesh::set_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_collision_mask_value", "layer_number"),
                         &NavigationMesh::get_collision_mask_value);
    ClassDB::bind_method(D_METHOD("set_source_geometry_mode", "mask"), &NavigationMesh::set_source_geometry_mode);
    ClassDB::bind_method(D_METHOD("get_source_geometry_mode"), &NavigationMesh::get_source_geometry_mode);
    ClassDB::bind_method(D_METHOD("set_source_group_name", "mask"), &NavigationMesh::set_source_group_name);
    ClassDB::bind_method(D_METHOD("get_source_group_name"), &NavigationMesh::get_source_group_name);
    ClassDB::bind_method(D_METHOD("set_cell_size", "cell_size"), &NavigationMesh::set_cell_size);
    ClassDB::bind_method(D_METHOD("get_cell_size"), &NavigationMesh::get_cell_size);
    ClassDB::bind_method(D_METHOD("set_cell_height", "cell_height"), &NavigationMesh::set_cell_height);
    ClassDB::bind_method(D_METHOD("get_cell_height"), &NavigationMesh::get_cell_height);
    ClassDB::bind_method(D_METHOD("set_agent_height", "agent_height"), &NavigationMesh::set_agent_height);
    ClassDB::bind_method(D_METHOD("get_agent_height"), &NavigationMesh::get_agent_height);
    ClassDB::bind_method(D_METHOD("set_agent_radius", "agent_radius"), &NavigationMesh::set_agent_radius);
    ClassDB::bind_method(D_METHOD("get_agent_radius"), &NavigationMesh::get_agent_radius);
    ClassDB::bind_method(D_METHOD("set_agent_max_climb", "agent_max_climb"), &NavigationMesh::set_agent_max_climb);
    ClassDB::bind_method(D_METHOD("get_agent_max_climb"), &NavigationMesh::get_agent_max_climb);
    ClassDB::bind_method(D_METHOD("set_agent_max_slope", "agent_max_slope"), &NavigationMesh::set_agent_max_slope);
    ClassDB::bind_method(D_METHOD("get_agent_max_slope"), &NavigationMesh::get_agent_max_slope);
    ClassDB::bind_method(D_METHOD("set_region_min_size", "region_min_size"), &NavigationMesh::set_region_min_size);
    ClassDB::bind_method(D_METHOD("get_region_min_size"), &NavigationMesh::get_region_min_size);
    ClassDB::bind_method(D_METHOD("set_region_merge_size", "region_merge_size"),
                         &NavigationMesh::set_region_merge_size);
    ClassDB::bind_method(D_METHOD("get_region_merge_size"), &NavigationMesh::get_region_merge_size);
    ClassDB::bind_method(D_METHOD("set_edge_max_length", "edge_max_length"), &NavigationMesh::set_edge_max_length);
    ClassDB::bind_method(D_METHOD("get_edge_max_length"), &NavigationMesh::get_edge_max_length);
    ClassDB::bind_method(D_METHOD("set_edge_max_error", "edge_max_error"), &NavigationMesh::set_edge_max_error);
    ClassDB::bind_method(D_METHOD("get_edge_max_error"), &NavigationMesh::get_edge_max_error);
    ClassDB::bind_method(D_METHOD("set_vertices_per_polygon", "vertices_per_polygon"),
                         &NavigationMesh::set_vertices_per_polygon);
    ClassDB::bind_method(D_METHOD("get_vertices_per_polygon"), &NavigationMesh::get_vertices_per_polygon);
    ClassDB::bind_method(D_METHOD("set_detail_sample_distance", "detail_sample_dist"),
                         &NavigationMesh::set_detail_sample_distance);
    ClassDB::bind_method(D_METHOD("get_detail_sample_distance"), &NavigationMesh::get_detail_sample_distance);
    ClassDB::bind_method(D_METHOD("set_detail_sample_max_error", "detail_sample_max_error"),
                         &NavigationMesh::set_detail_sample_max_error);
    ClassDB::bind_method(D_METHOD("get_detail_sample_max_error"), &NavigationMesh::get_detail_sample_max_error);
    ClassDB::bind_method(D_METHOD("set_filter_low_hanging_obstacles", "filter_low_hanging_obstacles"),
                         &NavigationMesh::set_filter_low_hanging_obstacles);
    ClassDB::bind_method(D_METHOD("get_filter_low_hanging_obstacles"),
                         &NavigationMesh::get_filter_low_hanging_obstacles);
    ClassDB::bind_method(D_METHOD("set_filter_ledge_spans", "filter_ledge_spans"),
                         &NavigationMesh::set_filter_ledge_spans);
    ClassDB::bind_method(D_METHOD("get_filter_ledge_spans"), &NavigationMesh::get_filter_ledge_spans);
    ClassDB::bind_method(D_METHOD("set_filter_walkable_low_height_spans", "filter_walkable_low_height_spans"),
                         &NavigationMesh::set_filter_walkable_low_height_spans);
    ClassDB::bind_method(D_METHOD("get_filter_walkable_low_height_spans"),
                         &NavigationMesh::get_filter_walkable_low_height_spans);
    ClassDB::bind_method(D_METHOD("set_filter_baking_aabb", "baking_aabb"), &NavigationMesh::set_filter_baking_aabb);
    ClassDB::bind_method(D_METHOD("get_filter_baking_aabb"), &NavigationMesh::get_filter_baking_aabb);
    ClassDB::bind_method(D_METHOD("set_filter_baking_aabb_offset", "baking_aabb_offset"),
                         &NavigationMesh::set_filter_baking_aabb_offset);
    ClassDB::bind_method(D_METHOD("get_filter_baking_aabb_offset"), &NavigationMesh::get_filter_baking_aabb_offset);
    ClassDB::bind_method(D_METHOD("set_vertices", "vertices"), &NavigationMesh::set_vertices);
    ClassDB::bind_method(D_METHOD("get_vertices"), &NavigationMesh::get_vertices);
    ClassDB::bind_method(D_METHOD("add_polygon", "polygon"), &NavigationMesh::add_polygon);
    ClassDB::bind_method(D_METHOD("get_polygon_count"), &NavigationMesh::get_polygon_count);
    ClassDB::bind_method(D_METHOD("get_polygon", "idx"), &NavigationMesh::get_polygon);
    ClassDB::bind_method(D_METHOD("clear_polygons"), &NavigationMesh::clear_polygons);
    ClassDB::bind_method(D_METHOD("clear"), &NavigationMesh::clear);
    // The underscore pair is bound because the "polygons" property needs accessors that deal in a
    // plain Array; scripts have `add_polygon` and `get_polygon` for single polygons.
    ClassDB::bind_method(D_METHOD("_set_polygons", "polygons"), &NavigationMesh::_set_polygons);
    ClassDB::bind_method(D_METHOD("_get_polygons"), &NavigationMesh::_get_polygons);

    // NO_EDITOR keeps the storage flag without the editor one: the geometry is saved with the
    // resource but not listed in the inspector, where it could only be edited by hand.
    const uint32_t stored_only = PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL;
    ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR3_ARRAY, "vertices", PROPERTY_HINT_NONE, "", stored_only),
                 "set_vertices", "get_vertices");
    ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "polygons", PROPERTY_HINT_NONE, "", stored_only), "_set_polygons",
                 "_get_polygons");
    // The second argument is a name prefix: following properties that begin with it are listed
    // under the group, with the prefix left off their label.
    ADD_GROUP("Sampling", "sample_");
    // Enum hint labels are numbered from 0 in the order written, so this list has to follow the
    // order of the enum's values; a label moved or inserted would make the inspector store a
    // different partition from the one it shows.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "sample_partition_type", PROPERTY_HINT_ENUM, "Watershed,Monotone,Layers"),
                 "set_sample_partition_type", "get_sample_partition_type");
    ADD_GROUP("Geometry", "geometry_");
    // The "geometry_" prefix is in the property name alone, to place it in the group; the
    // accessors are bound without it. Saved resources use the prefixed name.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "geometry_parsed_geometry_type", PROPERTY_HINT_ENUM,
                              "Mesh Instances,Static Colliders,Both"),
                 "set_parsed_geometry_type", "get_parsed_geometry_type");
    // The layers hint shows the integer as a grid of named 3D physics layers instead of a number.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "geometry_collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS),
                 "set_collision_mask", "get_collision_mask");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "geometry_source_geometry_mode", PROPERTY_HINT_ENUM,
                              "Root Node Children,Group With Children,Group Explicit"),
                 "set_source_geometry_mode", "get_source_geometry_mode");
    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "geometry_source_group_name"), "set_source_group_name",
                 "get_source_group_name");
    ADD_GROUP("Cells", "cell_");
    // Range hints bind the inspector, not scripts, which meet only the setter's check. With
    // "or_greater" a typed value may pass the slider's end, so 500 is no upper limit.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "cell_size", PROPERTY_HINT_RANGE, "0.01,500.0,0.01,or_greater,suffix:m"),
                 "set_cell_size", "get_cell_size");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "cell_height", PROPERTY_HINT_RANGE, "0.01,500.0,0.01,or_greater,suffix:m"),
        "set_cell_height", "get_cell_height");
    ADD_GROUP("Agents", "agent_");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "agent_height", PROPERTY_HINT_RANGE, "0.0,500.0,0.01,or_greater,suffix:m"),
        "set_agent_height", "get_agent_height");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "agent_radius", PROPERTY_HINT_RANGE, "0.0,500.0,0.01,or_greater,suffix:m"),
        "set_agent_radius", "get_agent_radius");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "agent_max_climb", PROPERTY_HINT_RANGE, "0.0,500.0,0.01,or_greater,suffix:m"),
        "set_agent_max_climb", "get_agent_max_climb");
    // Has no "or_greater", matching the setter's hard limit of 90. The slider begins at 0.02,
    // though the setter also takes 0.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "agent_max_slope", PROPERTY_HINT_RANGE, "0.02,90.0,0.01,degrees"),
                 "set_agent_max_slope", "get_agent_max_slope");
    ADD_GROUP("Regions", "region_");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "region_min_size", PROPERTY_HINT_RANGE, "0.0,150.0,0.01,or_greater"),
                 "set_region_min_size", "get_region_min_size");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "region_merge_size", PROPERTY_HINT_RANGE, "0.0,150.0,0.01,or_greater"),
                 "set_region_merge_size", "get_region_merge_size");
    ADD_GROUP("Edges", "edge_");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "edge_max_length", PROPERTY_HINT_RANGE, "0.0,50.0,0.01,or_greater,suffix:m"),
        "set_edge_max_length", "get_edge_max_length");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "edge_max_error", PROPERTY_HINT_RANGE, "0.1,3.0,0.01,or_greater"),
                 "set_edge_max_error", "get_edge_max_error");
    ADD_GROUP("Polygons", "");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "vertices_per_polygon", PROPERTY_HINT_RANGE, "3.0,12.0,1.0,or_greater"),
                 "set_vertices_per_polygon", "get_vertices_per_polygon");
    ADD_GROUP("Details", "detail_");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "detail_sample_distance", PROPERTY_HINT_RANGE, "0.1,16.0,0.01,or_greater"),
        "set_detail_sample_distance", "get_detail_sample_distance");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "detail_sample_max_error", PROPERTY_HINT_RANGE, "0.0,16.0,0.01,or_greater"),
        "set_detail_sample_max_error", "get_detail_sample_max_error");
    ADD_GROUP("Filters", "filter_");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "filter_low_hanging_obstacles"), "set_filter_low_hanging_obstacles",
                 "get_filter_low_hanging_obstacles");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "filter_ledge_spans"), "set_filter_ledge_spans", "get_filter_ledge_spans");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "filter_walkable_low_height_spans"),
                 "set_filter_walkable_low_height_spans", "get_filter_walkable_low_height_spans");
    ADD_PROPERTY(PropertyInfo(Variant::AABB, "filter_baking_aabb"), "set_filter_baking_aabb", "get_filter_baking_aabb");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "filter_baking_aabb_offset"), "set_filter_baking_aabb_offset",
                 "get_filter_baking_aabb_offset");

    // Makes the enumerators available to scripts by name. The MAX values are bound along with the
    // rest, but the setters refuse them as settings.
    BIND_ENUM_CONSTANT(SAMPLE_PARTITION_WATERSHED);
    BIND_ENUM_CONSTANT(SAMPLE_PARTITION_MONOTONE);
    BIND_ENUM_CONSTANT(SAMPLE_PARTITION_LAYERS);
    BIND_ENUM_CONSTANT(SAMPLE_PARTITION_MAX);
    BIND_ENUM_CONSTANT(PARSED_GEOMETRY_MESH_INSTANCES);
    BIND_ENUM_CONSTANT(PARSED_GEOMETRY_STATIC_COLLIDERS);
    BIND_ENUM_CONSTANT(PARSED_GEOMETRY_BOTH);
    BIND_ENUM_CONSTANT(PARSED_GEOMETRY_MAX);
    BIND_ENUM_CONSTANT(SOURCE_GEOMETRY_ROOT_NODE_CHILDREN);
    BIND_ENUM_CONSTANT(SOURCE_GEOMETRY_GROUPS_WITH_CHILDREN);
    BIND_ENUM_CONSTANT(SOURCE_GEOMETRY_GROUPS_EXPLICIT);
    BIND_ENUM_CONSTANT(SOURCE_GEOMETRY_MAX);
}

} // namespace godot
