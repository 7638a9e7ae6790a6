/*
 * Keeps maps and regions in two ordered tables keyed by the number in their RID, and drives the
 * rebuilding of the maps. Both tables draw their ids from one counter, so an id belongs to at most
 * one object, and looking it up in the other table gives null. A step works in two passes, first
 * the rebuilds and then the callback, so a handler can change the tables while no loop runs over
 * them.
 */
#include "servers/navigation_3d/navigation_server.h"

#include "core/templates/rid_access.h"
#include "servers/navigation_3d/map.h"
#include "servers/navigation_3d/region.h"

#include <godot_cpp/core/error_macros.hpp>

namespace engine::navigation {

namespace {

template <class T, class Map> T *find_in(const Map &p_map, const godot::RID &p_rid) {
    auto found = p_map.find(uint64_t(p_rid.get_id()));
    return found != p_map.end() ? found->second.get() : nullptr;
}

} // namespace

NavigationServer &NavigationServer::get_singleton() {
    static NavigationServer server;
    return server;
}

godot::RID NavigationServer::map_create() {
    const godot::RID rid = next_rid();
    maps.emplace(uint64_t(rid.get_id()), std::make_unique<Map>(rid));
    return rid;
}

Map *NavigationServer::get_map(const godot::RID &p_map) const {
    return find_in<Map>(maps, p_map);
}

godot::RID NavigationServer::region_create() {
    const godot::RID rid = next_rid();
    regions.emplace(uint64_t(rid.get_id()), std::make_unique<Region>(rid));
    return rid;
}

Region *NavigationServer::get_region(const godot::RID &p_region) const {
    return find_in<Region>(regions, p_region);
}

bool NavigationServer::free(const godot::RID &p_rid) {
    const uint64_t id = uint64_t(p_rid.get_id());
    // Ids are unique across both tables, so the maps are searched only when no region had this id.
    return regions.erase(id) != 0 || maps.erase(id) != 0;
}

std::vector<godot::RID> NavigationServer::get_maps() const {
    std::vector<godot::RID> rids;
    for (const auto &[id, map] : maps) {
        rids.push_back(map->get_rid());
    }
    return rids;
}

void NavigationServer::region_set_navigation_mesh(Region &p_region,
                                                  const godot::Ref<godot::NavigationMesh> &p_mesh) const {
    ERR_FAIL_NULL_MSG(mesh_reader, "The navigation server has no mesh reader: the engine types are not registered.");
    p_region.set_mesh_source(mesh_reader(p_mesh));
}

void NavigationServer::sync() {
    std::vector<godot::RID> changed;
    for (const auto &[id, map] : maps) {
        // The active test comes first, so an inactive map's sync is not called at all.
        if (map->is_active() && map->sync()) {
            changed.push_back(map->get_rid());
        }
    }
    // Handlers may create or free maps, so they run once all are done.
    for (const godot::RID &map : changed) {
        // An earlier handler may have freed this map or cleared the callback, so both are tested
        // again for each map.
        if (map_changed && get_map(map) != nullptr) {
            map_changed(map);
        }
    }
}

void NavigationServer::reset() {
    // Regions go first: the destructor of a region takes it off its map, which must still exist
    // then.
    regions.clear();
    maps.clear();
}

godot::RID NavigationServer::next_rid() {
    // Counting up before use makes the first id 1, which leaves 0 to the empty RID. The counter is
    // not set back by reset, so an old RID does not find a newer object.
    return RIDAccess::make(++last_id);
}

} // namespace engine::navigation
