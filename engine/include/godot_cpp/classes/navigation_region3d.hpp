#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace godot {

class NavigationMesh;

// Puts a navigation mesh on its world's navigation map, where the node is, while it is in the tree.
class NavigationRegion3D : public Node3D {
    GDCLASS(NavigationRegion3D, Node3D)

public:
    NavigationRegion3D();
    ~NavigationRegion3D() override;

    RID get_rid() const;
    RID get_region_rid() const;

    void set_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh);
    Ref<NavigationMesh> get_navigation_mesh() const;
    void set_enabled(bool p_enabled);
    bool is_enabled() const;
    void set_navigation_layers(uint32_t p_navigation_layers);
    uint32_t get_navigation_layers() const;
    // Layer numbers run from 1 to 32.
    void set_navigation_layer_value(int32_t p_layer_number, bool p_value);
    bool get_navigation_layer_value(int32_t p_layer_number) const;

    // Bakes the mesh from the source geometry its settings name, under this node and in its space. The layer bakes
    // at once on this thread, whatever p_on_thread says.
    void bake_navigation_mesh(bool p_on_thread = true);

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    RID region;
    Ref<NavigationMesh> navigation_mesh;
    bool enabled = true;
    uint32_t navigation_layers = 1;

    void _navigation_mesh_changed();
};

} // namespace godot
