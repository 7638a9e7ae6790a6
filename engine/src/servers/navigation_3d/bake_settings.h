#pragma once

#include <godot_cpp/variant/vector3.hpp>

namespace engine::navigation {

// How Recast partitions the walkable area into regions, in the engine's order.
enum class SamplePartition {
    WATERSHED,
    MONOTONE,
    LAYERS,
};

// A navigation mesh's baking settings, in world units and degrees as the resource keeps them.
struct BakeSettings {
    godot::real_t cell_size = 0;
    godot::real_t cell_height = 0;
    godot::real_t agent_height = 0;
    godot::real_t agent_radius = 0;
    godot::real_t agent_max_climb = 0;
    godot::real_t agent_max_slope = 0;
    godot::real_t region_min_size = 0;
    godot::real_t region_merge_size = 0;
    godot::real_t edge_max_length = 0;
    godot::real_t edge_max_error = 0;
    godot::real_t vertices_per_polygon = 0;
    SamplePartition partition = SamplePartition::WATERSHED;
    bool filter_low_hanging_obstacles = false;
    bool filter_ledge_spans = false;
    bool filter_walkable_low_height_spans = false;
    // When set, only what lies between these corners is baked; otherwise the source geometry's bounds.
    bool has_bounds = false;
    godot::Vector3 bounds_min;
    godot::Vector3 bounds_max;
};

} // namespace engine::navigation
