#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/templates/hash_map.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/vector3.hpp>
#include <godot_cpp/variant/vector3i.hpp>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {
struct GridMapAccess;
} // namespace engine

namespace godot {

class MeshLibrary;
class PhysicsMaterial;
class Resource;
class Shape3D;

// Cells of a 3D grid, each holding an item of a mesh library turned by one of the 24 orthogonal bases. The items'
// shapes collide as static bodies, one per octant of cells, that report the grid map as their collider; with
// bake_navigation the items' navigation meshes become regions of the navigation map. Changes to cells take effect
// at the next deferred calls, as in the engine.
class GridMap : public Node3D {
    GDCLASS(GridMap, Node3D)
    friend struct ::engine::GridMapAccess;

public:
    static const int INVALID_CELL_ITEM = -1;

    GridMap();
    ~GridMap() override;

    void set_collision_layer(uint32_t p_layer);
    uint32_t get_collision_layer() const;
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const;
    void set_collision_mask_value(int32_t p_layer_number, bool p_value);
    bool get_collision_mask_value(int32_t p_layer_number) const;
    void set_collision_layer_value(int32_t p_layer_number, bool p_value);
    bool get_collision_layer_value(int32_t p_layer_number) const;
    void set_collision_priority(double p_priority);
    double get_collision_priority() const;
    void set_physics_material(const Ref<PhysicsMaterial> &p_material);
    Ref<PhysicsMaterial> get_physics_material() const;
    void set_bake_navigation(bool p_bake_navigation);
    bool is_baking_navigation();
    void set_navigation_map(const RID &p_navigation_map);
    RID get_navigation_map() const;

    void set_mesh_library(const Ref<MeshLibrary> &p_mesh_library);
    Ref<MeshLibrary> get_mesh_library() const;
    void set_cell_size(const Vector3 &p_size);
    Vector3 get_cell_size() const;
    void set_cell_scale(double p_scale);
    double get_cell_scale() const;
    void set_octant_size(int32_t p_size);
    int32_t get_octant_size() const;
    void set_center_x(bool p_enable);
    bool get_center_x() const;
    void set_center_y(bool p_enable);
    bool get_center_y() const;
    void set_center_z(bool p_enable);
    bool get_center_z() const;

    // An item below 0 empties the cell.
    void set_cell_item(const Vector3i &p_position, int32_t p_item, int32_t p_orientation = 0);
    int32_t get_cell_item(const Vector3i &p_position) const;
    int32_t get_cell_item_orientation(const Vector3i &p_position) const;
    Basis get_cell_item_basis(const Vector3i &p_position) const;
    Basis get_basis_with_orthogonal_index(int32_t p_index) const;
    int32_t get_orthogonal_index_from_basis(const Basis &p_basis) const;
    // The cell a point lies in, as if no cell were centred; a cell's centre, centring as set.
    Vector3i local_to_map(const Vector3 &p_local_position) const;
    Vector3 map_to_local(const Vector3i &p_map_position) const;
    void resource_changed(const Ref<Resource> &p_resource);
    void clear();
    TypedArray<Vector3i> get_used_cells() const;
    TypedArray<Vector3i> get_used_cells_by_item(int32_t p_item) const;
    // Each used cell's mesh as a transform in the grid map and the mesh, in turn.
    Array get_meshes() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    struct Cell {
        int32_t item = 0;
        int32_t orientation = 0;
        // Kept from the file; nothing reads it.
        int32_t layer = 0;
    };
    // A static body holding the shapes of the cells in one block of octant_size cells along each axis, and the
    // navigation regions of their items.
    struct Octant {
        RID body;
        std::vector<RID> regions;
        bool dirty = true;
    };

    Ref<MeshLibrary> mesh_library;
    Vector3 cell_size = Vector3(2, 2, 2);
    real_t cell_scale = 1;
    int32_t octant_size = 8;
    bool center[3] = {true, true, true};
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    real_t collision_priority = 1;
    Ref<PhysicsMaterial> physics_material;
    bool bake_navigation = false;
    RID navigation_map;
    // In the order the cells were first set, as the engine keeps them.
    HashMap<uint64_t, Cell> cells;
    std::map<uint64_t, Octant> octants;
    bool awaiting_update = false;

    void _set_data(const Dictionary &p_data);
    Dictionary _get_data() const;

    // Null for an empty cell, or one outside the coordinates cells can have.
    const Cell *_find_cell(const Vector3i &p_position) const;
    Vector3 _offset() const;
    Transform3D _cell_transform(uint64_t p_key, const Cell &p_cell) const;
    uint64_t _octant_key(uint64_t p_cell_key) const;
    void _mark_dirty(uint64_t p_octant_key);
    void _recreate_octant_data();
    void _update_octants_callback();
    void _update_octant(Octant &p_octant, const std::vector<uint64_t> &p_cells);
    void _create_body(Octant &p_octant);
    // The shapes of the cells' items, each placed in the grid map.
    std::vector<std::pair<Ref<Shape3D>, Transform3D>> _cell_shapes(const std::vector<uint64_t> &p_cells) const;
    void _build_regions(Octant &p_octant, const std::vector<uint64_t> &p_cells);
    void _free_octant(Octant &p_octant);
    void _octant_enter_world(Octant &p_octant);
    void _octant_exit_world(Octant &p_octant);
    RID _region_map() const;
    void _apply_physics_material();
    void _set_cell_center(int p_axis, bool p_enable);
};

} // namespace godot
