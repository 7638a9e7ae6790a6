#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::navigation {

struct MapPolygons;

// A map's polygons as one Detour tile, and the queries on it.
class DetourNavMesh {
public:
    // The most vertices a Detour polygon has; the map cuts larger polygons into pieces.
    static const int32_t MAX_POLYGON_VERTICES;

    // Null when there are no polygons, or when they do not fit one tile (reported).
    static std::unique_ptr<DetourNavMesh> build(const MapPolygons &p_polygons);
    ~DetourNavMesh();
    DetourNavMesh(const DetourNavMesh &) = delete;
    DetourNavMesh &operator=(const DetourNavMesh &) = delete;

    // From the closest point to p_from on the polygons in p_navigation_layers to the closest point to p_to, or to
    // the reachable point closest to it. Optimised, the corners of the straight path; otherwise the middle of each
    // edge crossed. Empty when no polygon is in the layers. Written into r_path, whose room is kept.
    void get_path(const godot::Vector3 &p_from, const godot::Vector3 &p_to, bool p_optimize,
                  uint32_t p_navigation_layers, std::vector<godot::Vector3> &r_path) const;
    // The closest point on any polygon.
    godot::Vector3 get_closest_point(const godot::Vector3 &p_point) const;

private:
    struct NearestPoint;

    dtNavMesh *navmesh = nullptr;
    dtNavMeshQuery *query = nullptr;
    int32_t polygon_count = 0;
    godot::Vector3 bounds_min;
    godot::Vector3 bounds_max;
    // Detour keeps 16 flags per polygon; flag i stands for the i-th distinct layer set among the regions.
    std::vector<uint32_t> layer_sets;
    // Room for the queries' polygon corridor and corners, kept from one query to the next.
    mutable std::vector<uint32_t> corridor;
    mutable std::vector<float> corners;

    DetourNavMesh() = default;
    bool create(const MapPolygons &p_polygons);
    uint16_t flag_of(uint32_t p_navigation_layers);
    uint16_t flags_for(uint32_t p_navigation_layers) const;
    NearestPoint find_nearest(const godot::Vector3 &p_point, const dtQueryFilter &p_filter) const;
    // The point itself, or where a point far off the mesh is queried from instead.
    godot::Vector3 brought_near(const godot::Vector3 &p_point) const;
    void append_edge_middles(int p_corridor_size, std::vector<godot::Vector3> &r_path) const;
};

} // namespace engine::navigation
