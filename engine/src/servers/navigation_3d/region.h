#pragma once

#include "servers/navigation_3d/navigation_mesh_data.h"

#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <cstdint>

namespace engine::navigation {

class Map;

// A navigation mesh placed on a map. Whatever changes here changes the map at its next synchronisation.
class Region {
public:
    explicit Region(const godot::RID &p_rid) : rid(p_rid) {}
    ~Region();
    Region(const Region &) = delete;
    Region &operator=(const Region &) = delete;

    godot::RID get_rid() const { return rid; }
    Map *get_map() const { return map; }
    // Leaves the map it is on, if any, and joins p_map, if any.
    void set_map(Map *p_map);

    void set_transform(const godot::Transform3D &p_transform);
    const godot::Transform3D &get_transform() const { return transform; }
    void set_enabled(bool p_enabled);
    bool is_enabled() const { return enabled; }
    void set_navigation_layers(uint32_t p_layers);
    uint32_t get_navigation_layers() const { return navigation_layers; }
    void set_owner_id(uint64_t p_owner_id) { owner_id = p_owner_id; }
    uint64_t get_owner_id() const { return owner_id; }

    void set_mesh_source(NavigationMeshSource p_source);
    // The mesh as it is now; none when no mesh is set.
    NavigationMeshData read_mesh() const { return mesh_source ? mesh_source() : NavigationMeshData(); }

private:
    godot::RID rid;
    Map *map = nullptr;
    godot::Transform3D transform;
    bool enabled = true;
    uint32_t navigation_layers = 1;
    uint64_t owner_id = 0;
    NavigationMeshSource mesh_source;

    void _changed();
};

} // namespace engine::navigation
