/*
 * Keeps a region on the navigation server in step with a scene node. The constructor creates the
 * region and the destructor frees it. In between, the setters store each value and pass it on at
 * once, whether or not the node is in the tree, while the tree notifications decide which map the
 * region is on and where it lies. Baking fills the mesh the node already holds, then sends it to
 * the server by the same path as a newly assigned mesh.
 */
#include <godot_cpp/classes/navigation_region3d.hpp>

#include "core/io/watched_resource.h"
#include "core/math/layer_bits.h"
#include "scene/3d/navigation_mesh_baker.h"

#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

NavigationRegion3D::NavigationRegion3D() : region(NavigationServer3D::get_singleton()->region_create()) {
    NavigationServer3D::get_singleton()->region_set_owner_id(region, get_instance_id());
    // Without this the node gets no NOTIFICATION_TRANSFORM_CHANGED, and the region would stay
    // where it was when the node entered the tree.
    set_notify_transform(true);
}

NavigationRegion3D::~NavigationRegion3D() {
    NavigationServer3D::get_singleton()->free_rid(region);
}

void NavigationRegion3D::_notification(int p_what) {
    NavigationServer3D *server = NavigationServer3D::get_singleton();
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        server->region_set_map(region, get_world_3d()->get_navigation_map());
        // The transform is sent on entry too, since the global one depends on the parents the node
        // has just gained.
        server->region_set_transform(region, get_global_transform());
        break;
    case NOTIFICATION_TRANSFORM_CHANGED:
        server->region_set_transform(region, get_global_transform());
        break;
    case NOTIFICATION_EXIT_TREE:
        // An empty RID takes the region off its map but does not free it, so entering a tree again
        // needs only a map and a transform.
        server->region_set_map(region, RID());
        break;
    default:
        break;
    }
}

// The node keeps ownership of the returned RID and frees it in its destructor, so callers must not
// free it.
RID NavigationRegion3D::get_rid() const {
    return region;
}

RID NavigationRegion3D::get_region_rid() const {
    return region;
}

// Assigning the mesh already held is not skipped: the server call and the signal still follow,
// which baking relies on.
void NavigationRegion3D::set_navigation_mesh(const Ref<NavigationMesh> &p_navigation_mesh) {
    engine::watch_resource(navigation_mesh, p_navigation_mesh,
                           callable_mp(this, &NavigationRegion3D::_navigation_mesh_changed));
    _navigation_mesh_changed();
}

Ref<NavigationMesh> NavigationRegion3D::get_navigation_mesh() const {
    return navigation_mesh;
}

// Runs both on assignment and as the callback given to the resource watch. The server gets the
// mesh before the signal goes out, and a null mesh is passed on as well.
void NavigationRegion3D::_navigation_mesh_changed() {
    NavigationServer3D::get_singleton()->region_set_navigation_mesh(region, navigation_mesh);
    emit_signal("navigation_mesh_changed");
}

void NavigationRegion3D::set_enabled(bool p_enabled) {
    enabled = p_enabled;
    NavigationServer3D::get_singleton()->region_set_enabled(region, enabled);
}

bool NavigationRegion3D::is_enabled() const {
    return enabled;
}

void NavigationRegion3D::set_navigation_layers(uint32_t p_navigation_layers) {
    navigation_layers = p_navigation_layers;
    NavigationServer3D::get_singleton()->region_set_navigation_layers(region, navigation_layers);
}

uint32_t NavigationRegion3D::get_navigation_layers() const {
    return navigation_layers;
}

// A number out of range leaves the mask untouched; otherwise the whole new mask goes through the
// setter, so the server hears of it too.
void NavigationRegion3D::set_navigation_layer_value(int32_t p_layer_number, bool p_value) {
    ERR_FAIL_COND_MSG(!engine::is_layer_number(p_layer_number),
                      "Navigation layer number must be between 1 and 32 inclusive.");
    set_navigation_layers(engine::with_layer(navigation_layers, p_layer_number, p_value));
}

// A false result can also mean a number out of range, which is reported as an error.
bool NavigationRegion3D::get_navigation_layer_value(int32_t p_layer_number) const {
    ERR_FAIL_COND_V_MSG(!engine::is_layer_number(p_layer_number), false,
                        "Navigation layer number must be between 1 and 32 inclusive.");
    return engine::has_layer(navigation_layers, p_layer_number);
}

// The thread argument is ignored: the bake runs within the call, and both signals are emitted
// before it returns, so listeners must be connected beforehand.
void NavigationRegion3D::bake_navigation_mesh(bool /*p_on_thread*/) {
    // The baker writes into an existing mesh and does not create one, so there must be one to
    // fill.
    ERR_FAIL_COND_MSG(navigation_mesh.is_null(),
                      "Baking the navigation mesh requires a valid `NavigationMesh` resource.");
    engine::NavigationMeshBaker::bake(navigation_mesh, this);
    // The bake replaced the mesh's polygons; the map takes them at its next synchronisation.
    set_navigation_mesh(navigation_mesh);
    // Comes after navigation_mesh_changed, so by now the server has been given the baked mesh.
    emit_signal("bake_finished");
}

void NavigationRegion3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_rid"), &NavigationRegion3D::get_rid);
    ClassDB::bind_method(D_METHOD("get_region_rid"), &NavigationRegion3D::get_region_rid);
    ClassDB::bind_method(D_METHOD("set_navigation_mesh", "navigation_mesh"), &NavigationRegion3D::set_navigation_mesh);
    ClassDB::bind_method(D_METHOD("get_navigation_mesh"), &NavigationRegion3D::get_navigation_mesh);
    ClassDB::bind_method(D_METHOD("set_enabled", "enabled"), &NavigationRegion3D::set_enabled);
    ClassDB::bind_method(D_METHOD("is_enabled"), &NavigationRegion3D::is_enabled);
    ClassDB::bind_method(D_METHOD("set_navigation_layers", "navigation_layers"),
                         &NavigationRegion3D::set_navigation_layers);
    ClassDB::bind_method(D_METHOD("get_navigation_layers"), &NavigationRegion3D::get_navigation_layers);
    ClassDB::bind_method(D_METHOD("set_navigation_layer_value", "layer_number", "value"),
                         &NavigationRegion3D::set_navigation_layer_value);
    ClassDB::bind_method(D_METHOD("get_navigation_layer_value", "layer_number"),
                         &NavigationRegion3D::get_navigation_layer_value);
    ClassDB::bind_method(D_METHOD("bake_navigation_mesh", "on_thread"), &NavigationRegion3D::bake_navigation_mesh,
                         DEFVAL(true));

    // Properties go through the setters above, so values set by a scene or the editor reach the
    // server as those from code do.
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "navigation_mesh", PROPERTY_HINT_RESOURCE_TYPE, "NavigationMesh"),
                 "set_navigation_mesh", "get_navigation_mesh");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "enabled"), "set_enabled", "is_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "navigation_layers", PROPERTY_HINT_LAYERS_3D_NAVIGATION),
                 "set_navigation_layers", "get_navigation_layers");

    ADD_SIGNAL(MethodInfo("navigation_mesh_changed"));
    ADD_SIGNAL(MethodInfo("bake_finished"));
}

} // namespace godot
