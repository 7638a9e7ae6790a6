#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class NavigationMesh;

// Navigation maps and the regions on them. A map takes its regions' current meshes only when it synchronises, in
// the navigation step of the physics frame after something changed; queries see the last synchronisation.
class NavigationServer3D : public Object {
    GDCLASS(NavigationServer3D, Object)

public:
    static NavigationServer3D *get_singleton();

    TypedArray<RID> get_maps() const;

    RID map_create();
    void map_set_active(const RID &p_map, bool p_active);
    bool map_is_active(const RID &p_map) const;
    void map_set_cell_size(const RID &p_map, double p_cell_size);
    double map_get_cell_size(const RID &p_map) const;
    void map_set_cell_height(const RID &p_map, double p_cell_height);
    double map_get_cell_height(const RID &p_map) const;
    PackedVector3Array map_get_path(const RID &p_map, const Vector3 &p_origin, const Vector3 &p_destination,
                                    bool p_optimize, uint32_t p_navigation_layers = 1);
    Vector3 map_get_closest_point(const RID &p_map, const Vector3 &p_to_point) const;
    TypedArray<RID> map_get_regions(const RID &p_map) const;
    // Synchronises the map now instead of at the next navigation step.
    void map_force_update(const RID &p_map);
    uint32_t map_get_iteration_id(const RID &p_map) const;

    RID region_create();
    void region_set_enabled(const RID &p_region, bool p_enabled);
    bool region_get_enabled(const RID &p_region) const;
    void region_set_owner_id(const RID &p_region, uint64_t p_owner_id);
    uint64_t region_get_owner_id(const RID &p_region) const;
    void region_set_map(const RID &p_region, const RID &p_map);
    RID region_get_map(const RID &p_region) const;
    void region_set_navigation_layers(const RID &p_region, uint32_t p_navigation_layers);
    uint32_t region_get_navigation_layers(const RID &p_region) const;
    void region_set_transform(const RID &p_region, const Transform3D &p_transform);
    void region_set_navigation_mesh(const RID &p_region, const Ref<NavigationMesh> &p_navigation_mesh);

    void free_rid(const RID &p_rid);

protected:
    static void _bind_methods();
};

} // namespace godot
