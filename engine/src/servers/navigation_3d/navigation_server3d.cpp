/*
 * Puts the engine's NavigationServer3D class over the process-wide NavigationServer and holds no
 * maps or regions of its own. A call on a map or region looks its RID up, prints an error and
 * returns a default value if nothing is found, and otherwise forwards to the object. Region
 * setters that affect navigation mark the region's map as changed; the rebuild waits for the
 * server's sync or for map_force_update. The way back is the callback installed by get_singleton,
 * which turns a rebuilt map into the map_changed signal.
 */
#include <godot_cpp/classes/navigation_server3d.hpp>

#include "servers/navigation_3d/map.h"
#include "servers/navigation_3d/navigation_server.h"
#include "servers/navigation_3d/region.h"

#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

using engine::navigation::Map;
using engine::navigation::NavigationServer;
using engine::navigation::Region;

NavigationServer &server() {
    return NavigationServer::get_singleton();
}

// Copies the RIDs in the order given; an empty vector gives an empty array.
TypedArray<RID> rid_array(const std::vector<RID> &p_rids) {
    TypedArray<RID> array;
    for (const RID &rid : p_rids) {
        array.push_back(rid);
    }
    return array;
}

} // namespace

NavigationServer3D *NavigationServer3D::get_singleton() {
    // Never freed, as the engine's servers live as long as the process here.
    static NavigationServer3D *singleton = [] {
        // Runs once, at the first call of get_singleton. Before that this class has installed no
        // callback, so a map rebuilt earlier is not signalled through it.
        NavigationServer3D *created = memnew(NavigationServer3D);
        // The lambda keeps a bare pointer, which stays valid because the object is not freed. The
        // server has room for one callback, so setting another one elsewhere would cut this signal
        // off.
        server().set_map_changed_callback([created](const RID &p_map) { created->emit_signal("map_changed", p_map); });
        return created;
    }();
    return singleton;
}

TypedArray<RID> NavigationServer3D::get_maps() const {
    // The RIDs come in creation order, as the table is sorted by ids that count up; inactive maps
    // are included.
    return rid_array(server().get_maps());
}

RID NavigationServer3D::map_create() {
    return server().map_create();
}

void NavigationServer3D::map_set_active(const RID &p_map, bool p_active) {
    Map *map = server().get_map(p_map);
    // An unknown or freed RID prints an error and the call changes nothing.
    ERR_FAIL_NULL(map);
    map->set_active(p_active);
}

bool NavigationServer3D::map_is_active(const RID &p_map) const {
    const Map *map = server().get_map(p_map);
    // An unknown map gives the same false as an inactive one; only the printed error tells them
    // apart.
    ERR_FAIL_NULL_V(map, false);
    return map->is_active();
}

void NavigationServer3D::map_set_cell_size(const RID &p_map, double p_cell_size) {
    Map *map = server().get_map(p_map);
    ERR_FAIL_NULL(map);
    // The value is narrowed to real_t. With single-precision real_t, 0.1 is read back as about
    // 0.1000000015, so compare sizes with a tolerance.
    map->set_cell_size(real_t(p_cell_size));
}

double NavigationServer3D::map_get_cell_size(const RID &p_map) const {
    const Map *map = server().get_map(p_map);
    ERR_FAIL_NULL_V(map, 0);
    return map->get_cell_size();
}

void NavigationServer3D::map_set_cell_height(const RID &p_map, double p_cell_height) {
    Map *map = server().get_map(p_map);
    ERR_FAIL_NULL(map);
    map->set_cell_height(real_t(p_cell_height));
}

double NavigationServer3D::map_get_cell_height(const RID &p_map) const {
    const Map *map = server().get_map(p_map);
    ERR_FAIL_NULL_V(map, 0);
    return map->get_cell_height();
}

PackedVector3Array NavigationServer3D::map_get_path(const RID &p_map, const Vector3 &p_origin,
                                                    const Vector3 &p_destination, bool p_optimize,
                                                    uint32_t p_navigation_layers) {
    const Map *map = server().get_map(p_map);
    ERR_FAIL_NULL_V(map, PackedVector3Array());
    // The map fills a plain vector, which is then copied into the packed array the engine expects.
    // If the map adds no points, the path is empty.
    std::vector<Vector3> points;
    map->get_path(p_origin, p_destination, p_optimize, p_navigation_layers, points);
    PackedVector3Array path;
    for (const Vector3 &point : points) {
        path.push_back(point);
    }
    return path;
}

Vector3 NavigationServer3D::map_get_closest_point(const RID &p_map, const Vector3 &p_to_point) const {
    const Map *map = server().get_map(p_map);
    // The value for an unknown map is the origin, which a caller cannot tell from a real point at
    // (0, 0, 0).
    ERR_FAIL_NULL_V(map, Vector3());
    return map->get_closest_point(p_to_point);
}

TypedArray<RID> NavigationServer3D::map_get_regions(const RID &p_map) const {
    const Map *map = server().get_map(p_map);
    ERR_FAIL_NULL_V(map, TypedArray<RID>());
    std::vector<RID> regions;
    // The map hands out bare region pointers, but callers get RIDs. These may outlive the region:
    // ids are not reused, so a stale one simply finds nothing.
    for (const Region *region : map->get_regions()) {
        regions.push_back(region->get_rid());
    }
    return rid_array(regions);
}

void NavigationServer3D::map_force_update(const RID &p_map) {
    Map *map = server().get_map(p_map);
    ERR_FAIL_NULL(map);
    // Runs at once and without asking whether the map is active, unlike the server's own step. The
    // result is dropped, so this call does not itself invoke the map_changed callback.
    map->sync();
}

uint32_t NavigationServer3D::map_get_iteration_id(const RID &p_map) const {
    const Map *map = server().get_map(p_map);
    ERR_FAIL_NULL_V(map, 0);
    return map->get_iteration_id();
}

RID NavigationServer3D::region_create() {
    // The new region starts enabled, with navigation layers 1, on no map and without a mesh. It
    // takes part in navigation only after region_set_map has put it on a map.
    return server().region_create();
}

void NavigationServer3D::region_set_enabled(const RID &p_region, bool p_enabled) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    // The region does not compare old and new values, so setting the same state again still marks
    // its map as changed.
    region->set_enabled(p_enabled);
}

bool NavigationServer3D::region_get_enabled(const RID &p_region) const {
    const Region *region = server().get_region(p_region);
    ERR_FAIL_NULL_V(region, false);
    return region->is_enabled();
}

void NavigationServer3D::region_set_owner_id(const RID &p_region, uint64_t p_owner_id) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    // Unlike the other region setters, this one does not mark the map as changed; the id is only
    // stored.
    region->set_owner_id(p_owner_id);
}

uint64_t NavigationServer3D::region_get_owner_id(const RID &p_region) const {
    const Region *region = server().get_region(p_region);
    ERR_FAIL_NULL_V(region, 0);
    return region->get_owner_id();
}

void NavigationServer3D::region_set_map(const RID &p_region, const RID &p_map) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    Map *map = server().get_map(p_map);
    // An empty RID is the way to take a region off its map: its id is 0, which no map has, so map
    // is null and the check lets it through. A valid RID that finds no map is an error, and the
    // region stays where it was.
    ERR_FAIL_COND_MSG(p_map.is_valid() && map == nullptr, "The navigation map to put the region on does not exist.");
    region->set_map(map);
}

RID NavigationServer3D::region_get_map(const RID &p_region) const {
    const Region *region = server().get_region(p_region);
    ERR_FAIL_NULL_V(region, RID());
    // A region on no map gives an empty RID without an error; an unknown region gives the same
    // value but prints one.
    return region->get_map() != nullptr ? region->get_map()->get_rid() : RID();
}

void NavigationServer3D::region_set_navigation_layers(const RID &p_region, uint32_t p_navigation_layers) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    // The layers are a bit mask: 5, binary 101, stands for layers 1 and 3.
    region->set_navigation_layers(p_navigation_layers);
}

uint32_t NavigationServer3D::region_get_navigation_layers(const RID &p_region) const {
    const Region *region = server().get_region(p_region);
    ERR_FAIL_NULL_V(region, 0);
    return region->get_navigation_layers();
}

void NavigationServer3D::region_set_transform(const RID &p_region, const Transform3D &p_transform) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    region->set_transform(p_transform);
}

void NavigationServer3D::region_set_navigation_mesh(const RID &p_region, const Ref<NavigationMesh> &p_navigation_mesh) {
    Region *region = server().get_region(p_region);
    ERR_FAIL_NULL(region);
    // This goes through the server because the server holds the mesh reader. The region receives a
    // function that reads the mesh later, not the mesh data. If no reader is set, the server
    // prints an error and the region keeps its previous source.
    server().region_set_navigation_mesh(*region, p_navigation_mesh);
}

void NavigationServer3D::free_rid(const RID &p_rid) {
    // The condition does the work: free erases the object and tells whether there was one. A
    // region leaves its map in its destructor, so it need not be taken off first.
    ERR_FAIL_COND_MSG(!server().free(p_rid),
                      "Attempted to free a navigation server RID that does not exist or was already freed.");
}

void NavigationServer3D::_bind_methods() {
    // The strings are the names scripts use. Argument names are matched to the C++ parameters by
    // position, so both lists must keep the same order.
    ClassDB::bind_method(D_METHOD("get_maps"), &NavigationServer3D::get_maps);
    ClassDB::bind_method(D_METHOD("map_create"), &NavigationServer3D::map_create);
    ClassDB::bind_method(D_METHOD("map_set_active", "map", "active"), &NavigationServer3D::map_set_active);
    ClassDB::bind_method(D_METHOD("map_is_active", "map"), &NavigationServer3D::map_is_active);
    ClassDB::bind_method(D_METHOD("map_set_cell_size", "map", "cell_size"), &NavigationServer3D::map_set_cell_size);
    ClassDB::bind_method(D_METHOD("map_get_cell_size", "map"), &NavigationServer3D::map_get_cell_size);
    ClassDB::bind_method(D_METHOD("map_set_cell_height", "map", "cell_height"),
                         &NavigationServer3D::map_set_cell_height);
    ClassDB::bind_method(D_METHOD("map_get_cell_height", "map"), &NavigationServer3D::map_get_cell_height);
    // Defaults fill arguments from the end, so the 1 belongs to navigation_layers. A script must
    // give the other four and searches on layer 1 if it leaves the last one out.
    ClassDB::bind_method(D_METHOD("map_get_path", "map", "origin", "destination", "optimize", "navigation_layers"),
                         &NavigationServer3D::map_get_path, DEFVAL(1));
    ClassDB::bind_method(D_METHOD("map_get_closest_point", "map", "to_point"),
                         &NavigationServer3D::map_get_closest_point);
    ClassDB::bind_method(D_METHOD("map_get_regions", "map"), &NavigationServer3D::map_get_regions);
    ClassDB::bind_method(D_METHOD("map_force_update", "map"), &NavigationServer3D::map_force_update);
    ClassDB::bind_method(D_METHOD("map_get_iteration_id", "map"), &NavigationServer3D::map_get_iteration_id);
    ClassDB::bind_method(D_METHOD("region_create"), &NavigationServer3D::region_create);
    ClassDB::bind_method(D_METHOD("region_set_enabled", "region", "enabled"), &NavigationServer3D::region_set_enabled);
    ClassDB::bind_method(D_METHOD("region_get_enabled", "region"), &NavigationServer3D::region_get_enabled);
    ClassDB::bind_method(D_METHOD("region_set_owner_id", "region", "owner_id"),
                         &NavigationServer3D::region_set_owner_id);
    ClassDB::bind_method(D_METHOD("region_get_owner_id", "region"), &NavigationServer3D::region_get_owner_id);
    ClassDB::bind_method(D_METHOD("region_set_map", "region", "map"), &NavigationServer3D::region_set_map);
    ClassDB::bind_method(D_METHOD("region_get_map", "region"), &NavigationServer3D::region_get_map);
    ClassDB::bind_method(D_METHOD("region_set_navigation_layers", "region", "navigation_layers"),
                         &NavigationServer3D::region_set_navigation_layers);
    ClassDB::bind_method(D_METHOD("region_get_navigation_layers", "region"),
                         &NavigationServer3D::region_get_navigation_layers);
    ClassDB::bind_method(D_METHOD("region_set_transform", "region", "transform"),
                         &NavigationServer3D::region_set_transform);
    // region_set_navigation_mesh is not bound: a server does not know the resource classes a call would convert.
    ClassDB::bind_method(D_METHOD("free_rid", "rid"), &NavigationServer3D::free_rid);

    // The single RID argument has to match what the lambda in get_singleton emits.
    ADD_SIGNAL(MethodInfo("map_changed", PropertyInfo(Variant::RID, "map")));
}

} // namespace godot
