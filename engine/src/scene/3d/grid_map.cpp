/*
 * Keeps a sparse grid of library items and gives them collision and navigation. Cells live in a
 * hash map under a key packed from their position, and are grouped into octants, blocks of cells
 * that share one static body and hold their navigation regions. An edit marks the octant dirty and
 * queues a single deferred update, which rebuilds the dirty octants and removes those left without
 * cells. Settings that affect the whole grid mark everything through _recreate_octant_data, while
 * collision layers, masks and the physics material go straight to existing bodies. World
 * notifications attach bodies and regions to the current world and detach them again.
 */
#include <godot_cpp/classes/grid_map.hpp>

#include "core/io/watched_resource.h"
#include "scene/3d/collision_layer_values.h"
#include "scene/3d/grid_map_cells.h"
#include "scene/3d/physics_material_override.h"
#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/mesh_library.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>

namespace godot {

namespace {

using engine::physics::PhysicsServer;

// Dereferences the lookup without a check, so callers first make sure that the octant has a body.
engine::physics::Body &octant_body(const RID &p_body) {
    return *PhysicsServer::get_singleton().get_body(p_body);
}

} // namespace

GridMap::GridMap() {
    // Asks for NOTIFICATION_TRANSFORM_CHANGED, without which the bodies would stay behind when the
    // node moves.
    set_notify_transform(true);
}

GridMap::~GridMap() {
    // An RID is a plain handle: dropping it releases nothing, so the bodies and regions have to be
    // freed on their servers.
    for (auto &[key, octant] : octants) {
        _free_octant(octant);
    }
}

// ---- collision ----

void GridMap::set_collision_layer(uint32_t p_layer) {
    // Kept for the bodies that _create_body makes later; existing ones are changed in place,
    // without an octant rebuild.
    collision_layer = p_layer;
    for (auto &[key, octant] : octants) {
        if (octant.body.is_valid()) {
            octant_body(octant.body).set_collision_layer(p_layer);
        }
    }
}

uint32_t GridMap::get_collision_layer() const {
    return collision_layer;
}

void GridMap::set_collision_mask(uint32_t p_mask) {
    collision_mask = p_mask;
    for (auto &[key, octant] : octants) {
        if (octant.body.is_valid()) {
            octant_body(octant.body).set_collision_mask(p_mask);
        }
    }
}

uint32_t GridMap::get_collision_mask() const {
    return collision_mask;
}

void GridMap::set_collision_layer_value(int32_t p_layer_number, bool p_value) {
    // Goes through the setter for the full mask, so that existing bodies get the changed bit too.
    set_collision_layer(engine::with_collision_layer_value(collision_layer, p_layer_number, p_value));
}

bool GridMap::get_collision_layer_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_layer, p_layer_number);
}

void GridMap::set_collision_mask_value(int32_t p_layer_number, bool p_value) {
    set_collision_mask(engine::with_collision_layer_value(collision_mask, p_layer_number, p_value));
}

bool GridMap::get_collision_mask_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_mask, p_layer_number);
}

void GridMap::set_collision_priority(double p_priority) {
    collision_priority = real_t(p_priority);
}

double GridMap::get_collision_priority() const {
    return collision_priority;
}

void GridMap::set_physics_material(const Ref<PhysicsMaterial> &p_material) {
    // The same method is the callback given to watch_resource and the direct call below, which
    // brings the new material to existing bodies at once.
    engine::watch_resource(physics_material, p_material, callable_mp(this, &GridMap::_apply_physics_material));
    _apply_physics_material();
}

Ref<PhysicsMaterial> GridMap::get_physics_material() const {
    return physics_material;
}

void GridMap::_apply_physics_material() {
    for (auto &[key, octant] : octants) {
        if (octant.body.is_valid()) {
            engine::apply_physics_material(octant.body, physics_material);
        }
    }
}

// ---- navigation ----

void GridMap::set_bake_navigation(bool p_bake_navigation) {
    bake_navigation = p_bake_navigation;
    // The rebuild frees the old regions in either case and makes new ones while baking is on.
    _recreate_octant_data();
}

bool GridMap::is_baking_navigation() {
    return bake_navigation;
}

void GridMap::set_navigation_map(const RID &p_navigation_map) {
    navigation_map = p_navigation_map;
    for (auto &[key, octant] : octants) {
        for (const RID &region : octant.regions) {
            // The map is looked up through _region_map rather than passed as given, so an invalid
            // RID puts the regions back on the world's own map.
            NavigationServer3D::get_singleton()->region_set_map(region, _region_map());
        }
    }
}

RID GridMap::get_navigation_map() const {
    return navigation_map;
}

// Picks the map for regions: none outside a tree, then the map set by hand, then the world's own.
// An invalid result means that the region belongs to no map.
RID GridMap::_region_map() const {
    if (!is_inside_tree()) {
        return RID();
    }
    if (navigation_map.is_valid()) {
        return navigation_map;
    }
    const Ref<World3D> world = get_world_3d();
    return world.is_valid() ? world->get_navigation_map() : RID();
}

// ---- the grid ----

void GridMap::set_mesh_library(const Ref<MeshLibrary> &p_mesh_library) {
    // The callback makes edits inside the library rebuild the grid, as replacing the library does.
    engine::watch_resource(mesh_library, p_mesh_library, callable_mp(this, &GridMap::_recreate_octant_data));
    _recreate_octant_data();
}

Ref<MeshLibrary> GridMap::get_mesh_library() const {
    return mesh_library;
}

void GridMap::set_cell_size(const Vector3 &p_size) {
    // The lower bound keeps local_to_map from dividing by zero.
    ERR_FAIL_COND(p_size.x < 0.001f || p_size.y < 0.001f || p_size.z < 0.001f);
    cell_size = p_size;
    _recreate_octant_data();
    // Sent as soon as the size is stored, while bodies and regions still have the old layout until
    // the deferred update.
    emit_signal("cell_size_changed", cell_size);
}

Vector3 GridMap::get_cell_size() const {
    return cell_size;
}

void GridMap::set_cell_scale(double p_scale) {
    // Scales the contents of a cell about the cell's own origin. The spacing of the grid depends
    // on cell_size alone.
    cell_scale = real_t(p_scale);
    _recreate_octant_data();
}

double GridMap::get_cell_scale() const {
    return cell_scale;
}

void GridMap::set_octant_size(int32_t p_size) {
    // The size is a divisor in _octant_key, so zero cannot be let in.
    ERR_FAIL_COND_MSG(p_size <= 0, "A GridMap's octant size must be positive.");
    octant_size = p_size;
    // Cells move between octants: every octant is made anew.
    for (auto &[key, octant] : octants) {
        _free_octant(octant);
    }
    // The servers' objects were freed just before, as clearing drops the handles to them. With no
    // octants left, the next call creates them from the cells under the new size.
    octants.clear();
    _recreate_octant_data();
}

int32_t GridMap::get_octant_size() const {
    return octant_size;
}

void GridMap::_set_cell_center(int p_axis, bool p_enable) {
    center[p_axis] = p_enable;
    _recreate_octant_data();
}

void GridMap::set_center_x(bool p_enable) {
    _set_cell_center(0, p_enable);
}

bool GridMap::get_center_x() const {
    return center[0];
}

void GridMap::set_center_y(bool p_enable) {
    _set_cell_center(1, p_enable);
}

bool GridMap::get_center_y() const {
    return center[1];
}

void GridMap::set_center_z(bool p_enable) {
    _set_cell_center(2, p_enable);
}

bool GridMap::get_center_z() const {
    return center[2];
}

// ---- cells ----

void GridMap::set_cell_item(const Vector3i &p_position, int32_t p_item, int32_t p_orientation) {
    // Checked before the position is packed into a key, since the key has room for a limited
    // range.
    ERR_FAIL_COND_MSG(!engine::grid_map_cells::holds(p_position),
                      "GridMap cell coordinates must lie between -32768 and 32767.");
    ERR_FAIL_COND_MSG(p_item > 65535, "A GridMap cell's item must be below 65536.");
    const uint64_t key = engine::grid_map_cells::key_of(p_position);
    // A negative item empties the cell, and the orientation is not looked at. Nothing is marked
    // when the cell was empty already, which also keeps _mark_dirty from creating an octant for
    // it.
    if (p_item < 0) {
        if (cells.erase(key)) {
            _mark_dirty(_octant_key(key));
        }
        return;
    }
    // There are 24 ways to turn a cube onto itself, so the index runs from 0 to 23.
    ERR_FAIL_INDEX(p_orientation, 24);
    // The whole cell is replaced, so a layer that came with loaded data goes back to 0.
    cells[key] = Cell{p_item, p_orientation, 0};
    _mark_dirty(_octant_key(key));
}

// Returns null both for an empty cell and for a position outside the range, so the getters treat
// the two alike. The pointer leads into the cell map and should be used before the map changes.
const GridMap::Cell *GridMap::_find_cell(const Vector3i &p_position) const {
    if (!engine::grid_map_cells::holds(p_position)) {
        return nullptr;
    }
    const HashMap<uint64_t, Cell>::ConstIterator found = cells.find(engine::grid_map_cells::key_of(p_position));
    return found != cells.end() ? &found->value : nullptr;
}

int32_t GridMap::get_cell_item(const Vector3i &p_position) const {
    const Cell *cell = _find_cell(p_position);
    return cell != nullptr ? cell->item : INVALID_CELL_ITEM;
}

int32_t GridMap::get_cell_item_orientation(const Vector3i &p_position) const {
    const Cell *cell = _find_cell(p_position);
    // -1 marks an empty cell, as 0 is a valid orientation. get_cell_item_basis tests for it and
    // gives the identity.
    return cell != nullptr ? cell->orientation : -1;
}

Basis GridMap::get_cell_item_basis(const Vector3i &p_position) const {
    const int32_t orientation = get_cell_item_orientation(p_position);
    return orientation < 0 ? Basis() : get_basis_with_orthogonal_index(orientation);
}

Basis GridMap::get_basis_with_orthogonal_index(int32_t p_index) const {
    Basis basis;
    basis.set_orthogonal_index(p_index);
    return basis;
}

int32_t GridMap::get_orthogonal_index_from_basis(const Basis &p_basis) const {
    return p_basis.get_orthogonal_index();
}

Vector3i GridMap::local_to_map(const Vector3 &p_local_position) const {
    // Rounds down rather than towards zero. With a cell size of 2, x = -0.5 becomes -0.25 and then
    // cell -1; cutting off the fraction would put it in cell 0 together with x = 0.5.
    const Vector3 map_position = (p_local_position / cell_size).floor();
    return Vector3i(int32_t(map_position.x), int32_t(map_position.y), int32_t(map_position.z));
}

Vector3 GridMap::map_to_local(const Vector3i &p_map_position) const {
    // Cell (1, 0, 0) of size 2 lies at (3, 1, 1) when centred on the three axes and at (2, 0, 0)
    // when not. Either point leads back to the same cell through local_to_map.
    return Vector3(real_t(p_map_position.x), real_t(p_map_position.y), real_t(p_map_position.z)) * cell_size +
           _offset();
}

void GridMap::resource_changed(const Ref<Resource> &) {
    // The argument is ignored: whichever resource changed, the whole grid is rebuilt.
    _recreate_octant_data();
}

void GridMap::clear() {
    // The octants stay for now. They are marked dirty, and the deferred update frees them on
    // finding no cells.
    cells.clear();
    _recreate_octant_data();
}

TypedArray<Vector3i> GridMap::get_used_cells() const {
    TypedArray<Vector3i> used;
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        used.push_back(engine::grid_map_cells::position_of(entry.key));
    }
    return used;
}

TypedArray<Vector3i> GridMap::get_used_cells_by_item(int32_t p_item) const {
    TypedArray<Vector3i> used;
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        if (entry.value.item == p_item) {
            used.push_back(engine::grid_map_cells::position_of(entry.key));
        }
    }
    return used;
}

// Returns a flat list of transform and mesh in turn, in the grid map's own space. Cells whose item
// is not in the library, or has no mesh, are left out.
Array GridMap::get_meshes() const {
    Array meshes;
    if (mesh_library.is_null()) {
        return meshes;
    }
    const PackedInt32Array items = mesh_library->get_item_list();
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        if (!items.has(entry.value.item)) {
            continue;
        }
        const Ref<Mesh> mesh = mesh_library->get_item_mesh(entry.value.item);
        if (mesh.is_valid()) {
            // The right-hand transform acts first: the mesh is placed within its item, then the
            // item within the grid.
            meshes.push_back(_cell_transform(entry.key, entry.value) *
                             mesh_library->get_item_mesh_transform(entry.value.item));
            meshes.push_back(mesh);
        }
    }
    return meshes;
}

Vector3 GridMap::_offset() const {
    return Vector3(center[0] ? cell_size.x / 2 : 0, center[1] ? cell_size.y / 2 : 0, center[2] ? cell_size.z / 2 : 0);
}

Transform3D GridMap::_cell_transform(uint64_t p_key, const Cell &p_cell) const {
    Basis basis;
    basis.set_orthogonal_index(p_cell.orientation);
    // The scale is the same on the three axes, so it makes no difference that it comes after the
    // rotation.
    basis.scale(Vector3(cell_scale, cell_scale, cell_scale));
    return Transform3D(basis, map_to_local(engine::grid_map_cells::position_of(p_key)));
}

// ---- stored form ----

void GridMap::_set_data(const Dictionary &p_data) {
    // Stored data replaces the grid, so a dictionary without cells empties it.
    cells.clear();
    if (p_data.has("cells")) {
        std::vector<String> errors;
        for (const engine::grid_map_cells::PlacedCell &placed :
             engine::grid_map_cells::decode(p_data["cells"], errors)) {
            // Written directly rather than through set_cell_item, which would reset the layer. If
            // a position occurs twice, the later entry wins.
            cells[engine::grid_map_cells::key_of(placed.position)] =
                Cell{placed.item, placed.orientation, placed.layer};
        }
        // Errors do not stop loading: they are printed, and the cells that were decoded are kept.
        for (const String &error : errors) {
            ERR_PRINT(error);
        }
    }
    _recreate_octant_data();
}

Dictionary GridMap::_get_data() const {
    std::vector<engine::grid_map_cells::PlacedCell> placed;
    // Includes the layer, so that loading and saving again does not lose it.
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        placed.push_back({engine::grid_map_cells::position_of(entry.key), entry.value.item, entry.value.orientation,
                          entry.value.layer});
    }
    Dictionary data;
    data["cells"] = engine::grid_map_cells::encode(placed);
    return data;
}

// ---- octants ----

uint64_t GridMap::_octant_key(uint64_t p_cell_key) const {
    // Integer division towards zero, as the engine divides, so cells either side of 0 share the octant 0.
    const Vector3i cell = engine::grid_map_cells::position_of(p_cell_key);
    // With an octant size of 8, cells -7 to 7 on an axis fall into octant 0, and cell -8 is the
    // first of octant -1. The middle octant is thus nearly twice as wide as its neighbours.
    return engine::grid_map_cells::key_of(Vector3i(cell.x / octant_size, cell.y / octant_size, cell.z / octant_size));
}

void GridMap::_mark_dirty(uint64_t p_octant_key) {
    // The lookup creates the octant when it is missing, so marking is also how octants come into
    // being.
    octants[p_octant_key].dirty = true;
    // One deferred call serves any number of marks made before it runs.
    if (!awaiting_update) {
        awaiting_update = true;
        callable_mp(this, &GridMap::_update_octants_callback).call_deferred();
    }
}

void GridMap::_recreate_octant_data() {
    // Marks octants that may have lost their cells, so that the update can remove them. The keys
    // are already present, so nothing is inserted while the loop runs.
    for (auto &[key, octant] : octants) {
        _mark_dirty(key);
    }
    // Covers the opposite case, cells that have no octant yet, as after loading or a new octant
    // size.
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        _mark_dirty(_octant_key(entry.key));
    }
}

void GridMap::_update_octants_callback() {
    // Reset first, so that a mark made while the update runs queues another one.
    awaiting_update = false;
    std::map<uint64_t, std::vector<uint64_t>> dirty_cells;
    // Sorts the cells of dirty octants into lists in a single pass, as octants do not record their
    // cells.
    for (const KeyValue<uint64_t, Cell> &entry : cells) {
        const uint64_t octant_key = _octant_key(entry.key);
        // The at call throws on a missing key. It relies on the rule that whatever adds cells also
        // marks their octants before this runs.
        if (octants.at(octant_key).dirty) {
            dirty_cells[octant_key].push_back(entry.key);
        }
    }
    for (auto it = octants.begin(); it != octants.end();) {
        Octant &octant = it->second;
        if (!octant.dirty) {
            ++it;
            continue;
        }
        octant.dirty = false;
        const auto octant_cells = dirty_cells.find(it->first);
        if (octant_cells == dirty_cells.end()) {
            _free_octant(octant);
            // Erasing yields the next entry, so this branch must not advance the iterator itself.
            it = octants.erase(it);
            continue;
        }
        _update_octant(octant, octant_cells->second);
        ++it;
    }
}

void GridMap::_update_octant(Octant &p_octant, const std::vector<uint64_t> &p_cells) {
    // The body is made on the first update and then kept. Later updates swap its shapes, so its
    // RID stays the same while the octant lives.
    if (!p_octant.body.is_valid()) {
        _create_body(p_octant);
    }
    std::vector<std::pair<engine::physics::Shape *, Transform3D>> shapes;
    for (const auto &[shape, transform] : _cell_shapes(p_cells)) {
        shapes.emplace_back(&engine::Shape3DAccess::server_shape(shape.ptr()), transform);
    }
    // Replaces the full set in one call, which also removes the shapes of cells that are gone.
    octant_body(p_octant.body).replace_shapes(shapes);
    _build_regions(p_octant, p_cells);
}

void GridMap::_create_body(Octant &p_octant) {
    p_octant.body = PhysicsServer::get_singleton().body_create(engine::physics::BodyMode::STATIC);
    engine::physics::Body &body = octant_body(p_octant.body);
    // Whatever touches or hits the octant's body meets the grid map.
    body.set_instance_id(get_instance_id());
    body.set_collision_layer(collision_layer);
    body.set_collision_mask(collision_mask);
    engine::apply_physics_material(p_octant.body, physics_material);
    // Outside a tree the body is complete but in no space; NOTIFICATION_ENTER_WORLD adds it later.
    // The regions are built after this, so here the call concerns the body.
    if (is_inside_tree()) {
        _octant_enter_world(p_octant);
    }
}

// Lists the collision shapes of the given cells with transforms relative to the grid map, since
// the body itself carries the node's global transform.
std::vector<std::pair<Ref<Shape3D>, Transform3D>> GridMap::_cell_shapes(const std::vector<uint64_t> &p_cells) const {
    std::vector<std::pair<Ref<Shape3D>, Transform3D>> placed;
    if (mesh_library.is_null()) {
        return placed;
    }
    const PackedInt32Array items = mesh_library->get_item_list();
    // Each item's shapes are read once for all its cells.
    std::map<int32_t, Array> item_shapes;
    for (const uint64_t key : p_cells) {
        // The keys must be present in the map. They come from the pass over the same cells earlier
        // in the update.
        const Cell &cell = cells.get(key);
        auto found = item_shapes.find(cell.item);
        if (found == item_shapes.end()) {
            // An item that the library lacks gets an empty list, so its cells have no collision
            // but stay in the grid.
            found = item_shapes
                        .emplace(cell.item, items.has(cell.item) ? mesh_library->get_item_shapes(cell.item) : Array())
                        .first;
        }
        const Transform3D transform = _cell_transform(key, cell);
        const Array &shapes = found->second;
        // The list alternates between a shape and its transform. The bound skips a last shape that
        // has no transform after it.
        for (int64_t i = 0; i + 1 < shapes.size(); i += 2) {
            placed.emplace_back(shapes[i], transform * Transform3D(shapes[i + 1]));
        }
    }
    return placed;
}

void GridMap::_build_regions(Octant &p_octant, const std::vector<uint64_t> &p_cells) {
    NavigationServer3D *server = NavigationServer3D::get_singleton();
    // Old regions go before the early return below, so switching baking off or removing the
    // library leaves none behind.
    for (const RID &region : p_octant.regions) {
        server->free_rid(region);
    }
    p_octant.regions.clear();
    if (!bake_navigation || mesh_library.is_null()) {
        return;
    }
    const PackedInt32Array items = mesh_library->get_item_list();
    for (const uint64_t key : p_cells) {
        const Cell &cell = cells.get(key);
        const Ref<NavigationMesh> navigation_mesh =
            items.has(cell.item) ? mesh_library->get_item_navigation_mesh(cell.item) : Ref<NavigationMesh>();
        // A cell without a navigation mesh, or with an item unknown to the library, gets no
        // region.
        if (navigation_mesh.is_null()) {
            continue;
        }
        const RID region = server->region_create();
        // Lets navigation results be traced back to this node.
        server->region_set_owner_id(region, get_instance_id());
        server->region_set_navigation_layers(region, mesh_library->get_item_navigation_layers(cell.item));
        server->region_set_navigation_mesh(region, navigation_mesh);
        // A region has no body to carry the node's transform, so its own includes it. This is why
        // a move of the node has to rebuild the regions.
        server->region_set_transform(region, (is_inside_tree() ? get_global_transform() : Transform3D()) *
                                                 _cell_transform(key, cell) *
                                                 mesh_library->get_item_navigation_mesh_transform(cell.item));
        // Outside a tree this is an invalid RID, and the region waits without a map until the
        // world is entered.
        server->region_set_map(region, _region_map());
        p_octant.regions.push_back(region);
    }
}

// Clears the handles after freeing, so the octant holds nothing stale and a second call frees
// nothing.
void GridMap::_free_octant(Octant &p_octant) {
    for (const RID &region : p_octant.regions) {
        NavigationServer3D::get_singleton()->free_rid(region);
    }
    p_octant.regions.clear();
    if (p_octant.body.is_valid()) {
        PhysicsServer::get_singleton().free(p_octant.body);
        p_octant.body = RID();
    }
}

void GridMap::_octant_enter_world(Octant &p_octant) {
    if (p_octant.body.is_valid()) {
        const Ref<World3D> world = get_world_3d();
        ERR_FAIL_COND(world.is_null());
        engine::physics::Space *space = PhysicsServer::get_singleton().get_space(world->get_space());
        ERR_FAIL_NULL(space);
        engine::physics::Body &body = octant_body(p_octant.body);
        // Set before the body is added, so that it joins the space where the node is.
        body.set_transform(get_global_transform());
        space->add_object(&body);
    }
    for (const RID &region : p_octant.regions) {
        NavigationServer3D::get_singleton()->region_set_map(region, _region_map());
    }
}

// Takes the octant out of the world without destroying it. The body keeps its shapes and the
// regions their meshes, ready for the next world.
void GridMap::_octant_exit_world(Octant &p_octant) {
    if (p_octant.body.is_valid()) {
        engine::physics::Body &body = octant_body(p_octant.body);
        // A body that is in no space has nothing to leave.
        if (engine::physics::Space *space = body.get_space()) {
            space->remove_object(&body);
        }
    }
    for (const RID &region : p_octant.regions) {
        NavigationServer3D::get_singleton()->region_set_map(region, RID());
    }
}

void GridMap::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_WORLD:
        for (auto &[key, octant] : octants) {
            _octant_enter_world(octant);
        }
        break;
    case NOTIFICATION_TRANSFORM_CHANGED:
        // The regions follow with the octants' next update; bodies move at once.
        for (auto &[key, octant] : octants) {
            if (octant.body.is_valid()) {
                octant_body(octant.body).set_transform(get_global_transform());
            }
            // Octants without regions are spared the rebuild. Marking inserts nothing here, as the
            // key exists.
            if (!octant.regions.empty()) {
                _mark_dirty(key);
            }
        }
        break;
    case NOTIFICATION_EXIT_WORLD:
        for (auto &[key, octant] : octants) {
            _octant_exit_world(octant);
        }
        break;
    default:
        break;
    }
}

void GridMap::_bind_methods() {
    using Self = GridMap;
    ClassDB::bind_method(D_METHOD("set_collision_layer", "layer"), &Self::set_collision_layer);
    ClassDB::bind_method(D_METHOD("get_collision_layer"), &Self::get_collision_layer);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "mask"), &Self::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &Self::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_collision_mask_value", "layer_number", "value"),
                         &Self::set_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_collision_mask_value", "layer_number"), &Self::get_collision_mask_value);
    ClassDB::bind_method(D_METHOD("set_collision_layer_value", "layer_number", "value"),
                         &Self::set_collision_layer_value);
    ClassDB::bind_method(D_METHOD("get_collision_layer_value", "layer_number"), &Self::get_collision_layer_value);
    ClassDB::bind_method(D_METHOD("set_collision_priority", "priority"), &Self::set_collision_priority);
    ClassDB::bind_method(D_METHOD("get_collision_priority"), &Self::get_collision_priority);
    ClassDB::bind_method(D_METHOD("set_physics_material", "material"), &Self::set_physics_material);
    ClassDB::bind_method(D_METHOD("get_physics_material"), &Self::get_physics_material);
    ClassDB::bind_method(D_METHOD("set_bake_navigation", "bake_navigation"), &Self::set_bake_navigation);
    ClassDB::bind_method(D_METHOD("is_baking_navigation"), &Self::is_baking_navigation);
    ClassDB::bind_method(D_METHOD("set_navigation_map", "navigation_map"), &Self::set_navigation_map);
    ClassDB::bind_method(D_METHOD("get_navigation_map"), &Self::get_navigation_map);
    ClassDB::bind_method(D_METHOD("set_mesh_library", "mesh_library"), &Self::set_mesh_library);
    ClassDB::bind_method(D_METHOD("get_mesh_library"), &Self::get_mesh_library);
    ClassDB::bind_method(D_METHOD("set_cell_size", "size"), &Self::set_cell_size);
    ClassDB::bind_method(D_METHOD("get_cell_size"), &Self::get_cell_size);
    ClassDB::bind_method(D_METHOD("set_cell_scale", "scale"), &Self::set_cell_scale);
    ClassDB::bind_method(D_METHOD("get_cell_scale"), &Self::get_cell_scale);
    ClassDB::bind_method(D_METHOD("set_octant_size", "size"), &Self::set_octant_size);
    ClassDB::bind_method(D_METHOD("get_octant_size"), &Self::get_octant_size);
    ClassDB::bind_method(D_METHOD("set_center_x", "enable"), &Self::set_center_x);
    ClassDB::bind_method(D_METHOD("get_center_x"), &Self::get_center_x);
    ClassDB::bind_method(D_METHOD("set_center_y", "enable"), &Self::set_center_y);
    ClassDB::bind_method(D_METHOD("get_center_y"), &Self::get_center_y);
    ClassDB::bind_method(D_METHOD("set_center_z", "enable"), &Self::set_center_z);
    ClassDB::bind_method(D_METHOD("get_center_z"), &Self::get_center_z);
    // The default applies to the last argument, so scripts may leave out the orientation.
    ClassDB::bind_method(D_METHOD("set_cell_item", "position", "item", "orientation"), &Self::set_cell_item, DEFVAL(0));
    ClassDB::bind_method(D_METHOD("get_cell_item", "position"), &Self::get_cell_item);
    ClassDB::bind_method(D_METHOD("get_cell_item_orientation", "position"), &Self::get_cell_item_orientation);
    ClassDB::bind_method(D_METHOD("get_cell_item_basis", "position"), &Self::get_cell_item_basis);
    ClassDB::bind_method(D_METHOD("get_basis_with_orthogonal_index", "index"), &Self::get_basis_with_orthogonal_index);
    ClassDB::bind_method(D_METHOD("get_orthogonal_index_from_basis", "basis"), &Self::get_orthogonal_index_from_basis);
    ClassDB::bind_method(D_METHOD("local_to_map", "local_position"), &Self::local_to_map);
    ClassDB::bind_method(D_METHOD("map_to_local", "map_position"), &Self::map_to_local);
    ClassDB::bind_method(D_METHOD("resource_changed", "resource"), &Self::resource_changed);
    ClassDB::bind_method(D_METHOD("clear"), &Self::clear);
    ClassDB::bind_method(D_METHOD("get_used_cells"), &Self::get_used_cells);
    ClassDB::bind_method(D_METHOD("get_used_cells_by_item", "item"), &Self::get_used_cells_by_item);
    ClassDB::bind_method(D_METHOD("get_meshes"), &Self::get_meshes);
    ClassDB::bind_method(D_METHOD("_set_data", "data"), &Self::_set_data);
    ClassDB::bind_method(D_METHOD("_get_data"), &Self::_get_data);

    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "mesh_library", PROPERTY_HINT_RESOURCE_TYPE, "MeshLibrary"),
                 "set_mesh_library", "get_mesh_library");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "physics_material", PROPERTY_HINT_RESOURCE_TYPE, "PhysicsMaterial"),
                 "set_physics_material", "get_physics_material");
    // The inspector drops this prefix from the names below, which is why octant size and centring
    // are exposed with cell_ although their setters lack it.
    ADD_GROUP("Cell", "cell_");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "cell_size", PROPERTY_HINT_NONE, "suffix:m"), "set_cell_size",
                 "get_cell_size");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "cell_octant_size", PROPERTY_HINT_RANGE, "1,1024,1"), "set_octant_size",
                 "get_octant_size");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cell_center_x"), "set_center_x", "get_center_x");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cell_center_y"), "set_center_y", "get_center_y");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cell_center_z"), "set_center_z", "get_center_z");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "cell_scale"), "set_cell_scale", "get_cell_scale");
    ADD_GROUP("Collision", "collision_");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_layer", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_layer",
                 "get_collision_layer");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_mask",
                 "get_collision_mask");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "collision_priority"), "set_collision_priority",
                 "get_collision_priority");
    // An empty prefix gathers the following properties without shortening their names.
    ADD_GROUP("Navigation", "");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "bake_navigation"), "set_bake_navigation", "is_baking_navigation");
    // Storage usage saves the cells with the scene but keeps them out of the inspector.
    ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE), "_set_data",
                 "_get_data");

    ADD_SIGNAL(MethodInfo("cell_size_changed", PropertyInfo(Variant::VECTOR3, "cell_size")));
}

} // namespace godot
