/*
 * Keeps a table of grid map items in one ordered map from integer id to Item. The set and get
 * methods each work on one field of the item with the given id, while _set and _get offer the same
 * table as properties named by id, which is the form it is stored in. An item's shapes pass
 * through the public calls as one flat Array but are held as ShapeData pairs. Nothing here draws
 * or collides; the library only holds references to the resources.
 */
#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <map>
#include <vector>

namespace godot {

class Mesh;
class NavigationMesh;
class Shape3D;
class Texture2D;

// The items a grid map places in its cells, by id: each a mesh, collision shapes, a navigation mesh and a
// preview. Stored as `item/<id>/<what>` properties.
class MeshLibrary : public Resource {
    GDCLASS(MeshLibrary, Resource)

public:
    // Defined out of line, as the destructor is, so that code including this header need not
    // destroy Refs to classes that are only forward declared above.
    MeshLibrary();
    ~MeshLibrary() override;

    void create_item(int32_t p_id);
    void set_item_name(int32_t p_id, const String &p_name);
    void set_item_mesh(int32_t p_id, const Ref<Mesh> &p_mesh);
    void set_item_mesh_transform(int32_t p_id, const Transform3D &p_mesh_transform);
    void set_item_navigation_mesh(int32_t p_id, const Ref<NavigationMesh> &p_navigation_mesh);
    // The second argument is the transform of the navigation mesh, not the mesh itself.
    void set_item_navigation_mesh_transform(int32_t p_id, const Transform3D &p_navigation_mesh);
    void set_item_navigation_layers(int32_t p_id, uint32_t p_navigation_layers);
    // Shapes and their transforms in turn; null shapes are left out.
    void set_item_shapes(int32_t p_id, const Array &p_shapes);
    void set_item_preview(int32_t p_id, const Ref<Texture2D> &p_texture);
    String get_item_name(int32_t p_id) const;
    Ref<Mesh> get_item_mesh(int32_t p_id) const;
    Transform3D get_item_mesh_transform(int32_t p_id) const;
    Ref<NavigationMesh> get_item_navigation_mesh(int32_t p_id) const;
    Transform3D get_item_navigation_mesh_transform(int32_t p_id) const;
    uint32_t get_item_navigation_layers(int32_t p_id) const;
    Array get_item_shapes(int32_t p_id) const;
    Ref<Texture2D> get_item_preview(int32_t p_id) const;
    void remove_item(int32_t p_id);
    int32_t find_item_by_name(const String &p_name) const;
    void clear();
    // In increasing order.
    PackedInt32Array get_item_list() const;
    int32_t get_last_unused_item_id() const;

protected:
    static void _bind_methods();
    // The id is part of the property name, so the properties differ from one library to the next
    // and cannot be bound as a fixed list.
    bool _set(const StringName &p_name, const Variant &p_value);
    bool _get(const StringName &p_name, Variant &r_ret) const;

private:
    // One pair of the flat Array: [a, ta, b, tb] makes two entries, and only one if b is null.
    struct ShapeData {
        Ref<Shape3D> shape;
        Transform3D local_transform;
    };
    struct Item {
        String name;
        Ref<Mesh> mesh;
        Transform3D mesh_transform;
        std::vector<ShapeData> shapes;
        Ref<Texture2D> preview;
        Ref<NavigationMesh> navigation_mesh;
        Transform3D navigation_mesh_transform;
        uint32_t navigation_layers = 1;
    };

    // Ids may have gaps. Walking a std::map gives them in increasing order, as get_item_list
    // promises, without sorting.
    std::map<int32_t, Item> items;

    // Points into the map, so it stays good while other items come and go, but not once its own
    // item is removed.
    Item *_item(int32_t p_id);
    const Item *_item(int32_t p_id) const;
};

} // namespace godot
