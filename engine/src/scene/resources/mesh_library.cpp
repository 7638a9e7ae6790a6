/*
 * Stores items under non-negative integer ids, each with a mesh, shapes, navigation data and a
 * preview, for use by scripts and saved resources. Setters and getters reach an item through
 * _item, which reports an unknown id, and a change that succeeds ends in emit_changed. _set turns
 * a stored property into a call of the matching setter, creating the item when its first property
 * arrives, and _get gives the values back under the current names. Code that calls a setter
 * directly must create the item first.
 */
#include <godot_cpp/classes/mesh_library.hpp>

#include "core/string/string_split.h"

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/texture2d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

MeshLibrary::MeshLibrary() = default;

MeshLibrary::~MeshLibrary() = default;

// Runs the const lookup and casts the result back. The cast is allowed because this overload is
// only chosen for a library that is itself not const.
MeshLibrary::Item *MeshLibrary::_item(int32_t p_id) {
    return const_cast<Item *>(static_cast<const MeshLibrary *>(this)->_item(p_id));
}

// Gives a pointer into items, or null after printing an error. Callers must handle null and must
// not keep the pointer past a removal or clear().
const MeshLibrary::Item *MeshLibrary::_item(int32_t p_id) const {
    const auto found = items.find(p_id);
    ERR_FAIL_COND_V_MSG(found == items.end(), nullptr,
                        "Requested for nonexistent MeshLibrary item '" + String::num_int64(p_id) + "'.");
    return &found->second;
}

// A negative or already used id prints an error and changes nothing, so an existing item is never
// reset by creating it again. Keeping ids non-negative also leaves -1 free as the "not found"
// answer of find_item_by_name.
void MeshLibrary::create_item(int32_t p_id) {
    ERR_FAIL_COND(p_id < 0);
    ERR_FAIL_COND(items.count(p_id) != 0);
    items[p_id] = Item();
    emit_changed();
}

// Each setter changes one field of an existing item and tells the library's users.
#define MESH_LIBRARY_SET(m_field, m_value)                                                                             \
    Item *item = _item(p_id);                                                                                          \
    ERR_FAIL_NULL(item);                                                                                               \
    item->m_field = m_value;                                                                                           \
    emit_changed()

void MeshLibrary::set_item_name(int32_t p_id, const String &p_name) {
    MESH_LIBRARY_SET(name, p_name);
}

void MeshLibrary::set_item_mesh(int32_t p_id, const Ref<Mesh> &p_mesh) {
    MESH_LIBRARY_SET(mesh, p_mesh);
}

void MeshLibrary::set_item_mesh_transform(int32_t p_id, const Transform3D &p_mesh_transform) {
    MESH_LIBRARY_SET(mesh_transform, p_mesh_transform);
}

void MeshLibrary::set_item_navigation_mesh(int32_t p_id, const Ref<NavigationMesh> &p_navigation_mesh) {
    MESH_LIBRARY_SET(navigation_mesh, p_navigation_mesh);
}

void MeshLibrary::set_item_navigation_mesh_transform(int32_t p_id, const Transform3D &p_navigation_mesh) {
    MESH_LIBRARY_SET(navigation_mesh_transform, p_navigation_mesh);
}

void MeshLibrary::set_item_navigation_layers(int32_t p_id, uint32_t p_navigation_layers) {
    MESH_LIBRARY_SET(navigation_layers, p_navigation_layers);
}

void MeshLibrary::set_item_preview(int32_t p_id, const Ref<Texture2D> &p_texture) {
    MESH_LIBRARY_SET(preview, p_texture);
}

// Takes a flat array of pairs, [shape, transform, shape, transform, ...], and replaces the item's
// whole list. The new list is built aside first, so an odd length or an unknown id leaves the old
// shapes as they were.
void MeshLibrary::set_item_shapes(int32_t p_id, const Array &p_shapes) {
    ERR_FAIL_COND_MSG(p_shapes.size() % 2 != 0, "A MeshLibrary item's shapes alternate shape and transform.");
    std::vector<ShapeData> shapes;
    for (int64_t i = 0; i < p_shapes.size(); i += 2) {
        ShapeData data{p_shapes[i], p_shapes[i + 1]};
        // A pair whose first entry is not a shape is dropped along with its transform, so
        // get_item_shapes can return fewer entries than were set: [A, t1, null, t2] comes back as
        // [A, t1].
        if (data.shape.is_valid()) {
            shapes.push_back(data);
        }
    }
    MESH_LIBRARY_SET(shapes, shapes);
}

#undef MESH_LIBRARY_SET

// Each getter reads one field of an existing item, or gives the default of a new one.
#define MESH_LIBRARY_GET(m_field)                                                                                      \
    const Item *item = _item(p_id);                                                                                    \
    return item != nullptr ? item->m_field : Item().m_field

String MeshLibrary::get_item_name(int32_t p_id) const {
    MESH_LIBRARY_GET(name);
}

Ref<Mesh> MeshLibrary::get_item_mesh(int32_t p_id) const {
    MESH_LIBRARY_GET(mesh);
}

Transform3D MeshLibrary::get_item_mesh_transform(int32_t p_id) const {
    MESH_LIBRARY_GET(mesh_transform);
}

Ref<NavigationMesh> MeshLibrary::get_item_navigation_mesh(int32_t p_id) const {
    MESH_LIBRARY_GET(navigation_mesh);
}

Transform3D MeshLibrary::get_item_navigation_mesh_transform(int32_t p_id) const {
    MESH_LIBRARY_GET(navigation_mesh_transform);
}

uint32_t MeshLibrary::get_item_navigation_layers(int32_t p_id) const {
    MESH_LIBRARY_GET(navigation_layers);
}

Ref<Texture2D> MeshLibrary::get_item_preview(int32_t p_id) const {
    MESH_LIBRARY_GET(preview);
}

#undef MESH_LIBRARY_GET

// Flattens the stored pairs into the form set_item_shapes takes, so two shapes give four entries.
// The getter macro does not fit here because the field is a vector of ShapeData and not an Array.
Array MeshLibrary::get_item_shapes(int32_t p_id) const {
    const Item *item = _item(p_id);
    ERR_FAIL_NULL_V(item, Array());
    Array shapes;
    for (const ShapeData &data : item->shapes) {
        shapes.push_back(data.shape);
        shapes.push_back(data.local_transform);
    }
    return shapes;
}

void MeshLibrary::remove_item(int32_t p_id) {
    // erase returns how many entries it removed, so one call both looks up and removes the item.
    // Zero means the id was unknown, and then no change is announced.
    ERR_FAIL_COND_MSG(items.erase(p_id) == 0,
                      "Requested for nonexistent MeshLibrary item '" + String::num_int64(p_id) + "'.");
    emit_changed();
}

// Names need not be unique. The search goes through items in map order and stops at the first
// match, so with equal names the one with the lowest id wins.
int32_t MeshLibrary::find_item_by_name(const String &p_name) const {
    for (const auto &[id, item] : items) {
        if (item.name == p_name) {
            return id;
        }
    }
    return -1;
}

void MeshLibrary::clear() {
    items.clear();
    emit_changed();
}

PackedInt32Array MeshLibrary::get_item_list() const {
    PackedInt32Array ids;
    for (const auto &entry : items) {
        ids.push_back(entry.first);
    }
    return ids;
}

// Gives one more than the highest id and does not fill gaps: ids 0, 2 and 7 give 8, and an empty
// library gives 0. This relies on items being sorted by id, so an unordered map would not do.
int32_t MeshLibrary::get_last_unused_item_id() const {
    return items.empty() ? 0 : items.rbegin()->first + 1;
}

// ---- stored form: item/<id>/<what> ----

bool MeshLibrary::_set(const StringName &p_name, const Variant &p_value) {
    int64_t id = 0;
    String what;
    // The range is checked on the 64-bit id before it is narrowed. Otherwise a large id such as
    // 4294967296 would wrap to 0 and overwrite another item.
    if (!engine::split_indexed_property(p_name, "item", id, what) || id < 0 || id > INT32_MAX) {
        return false;
    }
    const int32_t item = int32_t(id);
    // The properties of one item arrive one by one and in any order, so whichever comes first
    // creates it. The count is tested because create_item reports an id that is already in use.
    if (items.count(item) == 0) {
        create_item(item);
    }
    if (what == "name") {
        set_item_name(item, p_value);
    } else if (what == "mesh") {
        set_item_mesh(item, p_value);
    } else if (what == "mesh_transform") {
        set_item_mesh_transform(item, p_value);
    } else if (what == "shapes") {
        set_item_shapes(item, p_value);
    } else if (what == "shape") {
        // Older files give a single shape, placed where the item is.
        Array shapes;
        shapes.push_back(p_value);
        // The identity transform completes the pair that set_item_shapes expects.
        shapes.push_back(Transform3D());
        set_item_shapes(item, shapes);
    } else if (what == "preview") {
        set_item_preview(item, p_value);
    } else if (what == "navigation_mesh" || what == "navmesh") {
        // The short navmesh names are accepted on loading only; _get answers to the long ones.
        set_item_navigation_mesh(item, p_value);
    } else if (what == "navigation_mesh_transform" || what == "navmesh_transform") {
        set_item_navigation_mesh_transform(item, p_value);
    } else if (what == "navigation_layers") {
        // A Variant holds integers as signed 64-bit values. Narrowing from there keeps all 32
        // layer bits, so 4294967295 still means every layer.
        set_item_navigation_layers(item, uint32_t(int64_t(p_value)));
    } else {
        return false;
    }
    return true;
}

// Tests for the item with count and not through _item, so asking for a property that does not
// exist returns false without printing an error.
bool MeshLibrary::_get(const StringName &p_name, Variant &r_ret) const {
    int64_t id = 0;
    String what;
    if (!engine::split_indexed_property(p_name, "item", id, what) || items.count(int32_t(id)) == 0) {
        return false;
    }
    const Item &item = items.at(int32_t(id));
    if (what == "name") {
        r_ret = item.name;
    } else if (what == "mesh") {
        r_ret = item.mesh;
    } else if (what == "mesh_transform") {
        r_ret = item.mesh_transform;
    } else if (what == "shapes") {
        // Goes through the getter to obtain the flat pair array, the same form that _set accepts
        // for "shapes".
        r_ret = get_item_shapes(int32_t(id));
    } else if (what == "preview") {
        r_ret = item.preview;
    } else if (what == "navigation_mesh") {
        r_ret = item.navigation_mesh;
    } else if (what == "navigation_mesh_transform") {
        r_ret = item.navigation_mesh_transform;
    } else if (what == "navigation_layers") {
        r_ret = item.navigation_layers;
    } else {
        return false;
    }
    return true;
}

// The strings are the method and argument names that scripts see, so changing one breaks callers
// even though the C++ code still builds. Argument names must match the parameters in number and
// order.
void MeshLibrary::_bind_methods() {
    using Self = MeshLibrary;
    ClassDB::bind_method(D_METHOD("create_item", "id"), &Self::create_item);
    ClassDB::bind_method(D_METHOD("set_item_name", "id", "name"), &Self::set_item_name);
    ClassDB::bind_method(D_METHOD("set_item_mesh", "id", "mesh"), &Self::set_item_mesh);
    ClassDB::bind_method(D_METHOD("set_item_mesh_transform", "id", "mesh_transform"), &Self::set_item_mesh_transform);
    ClassDB::bind_method(D_METHOD("set_item_navigation_mesh", "id", "navigation_mesh"),
                         &Self::set_item_navigation_mesh);
    ClassDB::bind_method(D_METHOD("set_item_navigation_mesh_transform", "id", "navigation_mesh"),
                         &Self::set_item_navigation_mesh_transform);
    ClassDB::bind_method(D_METHOD("set_item_navigation_layers", "id", "navigation_layers"),
                         &Self::set_item_navigation_layers);
    ClassDB::bind_method(D_METHOD("set_item_shapes", "id", "shapes"), &Self::set_item_shapes);
    ClassDB::bind_method(D_METHOD("set_item_preview", "id", "texture"), &Self::set_item_preview);
    ClassDB::bind_method(D_METHOD("get_item_name", "id"), &Self::get_item_name);
    ClassDB::bind_method(D_METHOD("get_item_mesh", "id"), &Self::get_item_mesh);
    ClassDB::bind_method(D_METHOD("get_item_mesh_transform", "id"), &Self::get_item_mesh_transform);
    ClassDB::bind_method(D_METHOD("get_item_navigation_mesh", "id"), &Self::get_item_navigation_mesh);
    ClassDB::bind_method(D_METHOD("get_item_navigation_mesh_transform", "id"),
                         &Self::get_item_navigation_mesh_transform);
    ClassDB::bind_method(D_METHOD("get_item_navigation_layers", "id"), &Self::get_item_navigation_layers);
    ClassDB::bind_method(D_METHOD("get_item_shapes", "id"), &Self::get_item_shapes);
    ClassDB::bind_method(D_METHOD("get_item_preview", "id"), &Self::get_item_preview);
    ClassDB::bind_method(D_METHOD("remove_item", "id"), &Self::remove_item);
    ClassDB::bind_method(D_METHOD("find_item_by_name", "name"), &Self::find_item_by_name);
    ClassDB::bind_method(D_METHOD("clear"), &Self::clear);
    ClassDB::bind_method(D_METHOD("get_item_list"), &Self::get_item_list);
    ClassDB::bind_method(D_METHOD("get_last_unused_item_id"), &Self::get_last_unused_item_id);
}

} // namespace godot
