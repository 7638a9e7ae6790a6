#pragma once

#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::navigation {

class DetourNavMesh;
class Region;

// A navigation map: its regions' meshes joined into one Detour mesh, rebuilt only when it synchronises after a
// change. Queries see the mesh of the last synchronisation.
class Map {
public:
    static constexpr godot::real_t DEFAULT_CELL_SIZE = 0.25;
    static constexpr godot::real_t DEFAULT_CELL_HEIGHT = 0.25;

    explicit Map(const godot::RID &p_rid);
    ~Map();
    Map(const Map &) = delete;
    Map &operator=(const Map &) = delete;

    godot::RID get_rid() const { return rid; }
    void set_active(bool p_active) { active = p_active; }
    bool is_active() const { return active; }
    void set_cell_size(godot::real_t p_cell_size);
    godot::real_t get_cell_size() const { return cell_size; }
    void set_cell_height(godot::real_t p_cell_height);
    godot::real_t get_cell_height() const { return cell_height; }

    void add_region(Region *p_region);
    void remove_region(Region *p_region);
    const std::vector<Region *> &get_regions() const { return regions; }
    void mark_changed() { changed = true; }

    // Rebuilds the mesh when something changed since the last time (a new map has); true when it did.
    bool sync();
    // How many synchronisations changed the map; 0 until its first.
    uint32_t get_iteration_id() const { return iteration_id; }

    // Written into r_path, whose room is kept.
    void get_path(const godot::Vector3 &p_origin, const godot::Vector3 &p_destination, bool p_optimize,
                  uint32_t p_navigation_layers, std::vector<godot::Vector3> &r_path) const;
    godot::Vector3 get_closest_point(const godot::Vector3 &p_point) const;

private:
    godot::RID rid;
    bool active = false;
    godot::real_t cell_size = DEFAULT_CELL_SIZE;
    godot::real_t cell_height = DEFAULT_CELL_HEIGHT;
    std::vector<Region *> regions;
    bool changed = true;
    uint32_t iteration_id = 0;
    std::unique_ptr<DetourNavMesh> navmesh;

    bool _is_queryable() const;
};

} // namespace engine::navigation
