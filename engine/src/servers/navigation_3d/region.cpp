/*
 * Keeps the link between a region and its map the same on both sides, and marks the map when the
 * region's transform, state, layers or mesh change. Nothing is rebuilt here.
 */
#include "servers/navigation_3d/region.h"

#include "servers/navigation_3d/map.h"

namespace engine::navigation {

Region::~Region() {
    // The map holds a bare pointer to this region, so it has to be removed before the object goes.
    set_map(nullptr);
}

void Region::set_map(Map *p_map) {
    // Setting the same map again is no change, so the region is not removed and added anew.
    if (p_map == map) {
        return;
    }
    if (map != nullptr) {
        map->remove_region(this);
    }
    map = p_map;
    if (map != nullptr) {
        map->add_region(this);
    }
}

void Region::set_transform(const godot::Transform3D &p_transform) {
    transform = p_transform;
    _changed();
}

void Region::set_enabled(bool p_enabled) {
    enabled = p_enabled;
    _changed();
}

void Region::set_navigation_layers(uint32_t p_layers) {
    navigation_layers = p_layers;
    _changed();
}

void Region::set_mesh_source(NavigationMeshSource p_source) {
    mesh_source = std::move(p_source);
    _changed();
}

void Region::_changed() {
    if (map != nullptr) {
        map->mark_changed();
    }
}

} // namespace engine::navigation
