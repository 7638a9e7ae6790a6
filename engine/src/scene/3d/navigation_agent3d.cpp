/*
 * Guides a parent Node3D to a target by handing out the next point of a path queried from the
 * navigation map; moving the parent is left to the caller. Setters that change the route merely
 * drop the old path. The query runs later, when a method such as get_next_path_position or
 * is_navigation_finished calls _update_navigation, which then does nothing more in that physics
 * frame unless a new path is requested. The update queries again where needed, moves the path
 * index past points that are close enough, and emits the signals.
 */
#include <godot_cpp/classes/navigation_agent3d.hpp>

#include "core/math/layer_bits.h"
#include "core/object/object_access.h"
#include "servers/navigation_3d/map.h"
#include "servers/navigation_3d/navigation_server.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/navigation_server3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/dictionary.hpp>

namespace godot {

namespace {

// Projects the point onto the line and clamps the result to the segment's ends. From (0,0,0) to
// (10,0,0), the point (3,4,0) gives t = 30 / 100 = 0.3 and so (3,0,0), while (15,0,0) gives 1.5,
// clamped to 1, and so the end (10,0,0).
Vector3 closest_point_to_segment(const Vector3 &p_point, const Vector3 &p_from, const Vector3 &p_to) {
    const Vector3 along = p_to - p_from;
    const real_t length_squared = along.length_squared();
    // Two path points that practically coincide would otherwise lead to a division by almost zero
    // below.
    if (length_squared <= CMP_EPSILON) {
        return p_from;
    }
    const real_t t = CLAMP((p_point - p_from).dot(along) / length_squared, real_t(0), real_t(1));
    return p_from + along * t;
}

} // namespace

NavigationAgent3D::NavigationAgent3D() = default;

void NavigationAgent3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // The cast gives null when the parent is not a Node3D. _update_navigation then does
        // nothing, and the methods that need the parent's position report an error.
        agent_parent = Object::cast_to<Node3D>(get_parent());
        set_physics_process_internal(true);
        break;
    case NOTIFICATION_EXIT_TREE:
        agent_parent = nullptr;
        set_physics_process_internal(false);
        break;
    case NOTIFICATION_INTERNAL_PHYSICS_PROCESS:
        // The distance to the target is tested even if nobody asks for the path, so target_reached
        // can be emitted for a parent that got there by other means. The path is neither queried
        // nor advanced here.
        if (agent_parent != nullptr && target_position_submitted) {
            _check_distance_to_target();
        }
        break;
    default:
        break;
    }
}

// Drops the path even if the position is the same as before. This also clears the reached flag, so
// target_reached can be emitted again for an unchanged target; setting it in every frame costs a
// new query for each frame in which the path is asked for.
void NavigationAgent3D::set_target_position(const Vector3 &p_position) {
    target_position = p_position;
    target_position_submitted = true;
    _request_repath();
}

Vector3 NavigationAgent3D::get_target_position() const {
    return target_position;
}

void NavigationAgent3D::set_path_desired_distance(double p_path_desired_distance) {
    path_desired_distance = p_path_desired_distance;
}

double NavigationAgent3D::get_path_desired_distance() const {
    return path_desired_distance;
}

void NavigationAgent3D::set_target_desired_distance(double p_target_desired_distance) {
    target_desired_distance = p_target_desired_distance;
}

double NavigationAgent3D::get_target_desired_distance() const {
    return target_desired_distance;
}

void NavigationAgent3D::set_path_max_distance(double p_path_max_distance) {
    path_max_distance = p_path_max_distance;
}

double NavigationAgent3D::get_path_max_distance() {
    return path_max_distance;
}

void NavigationAgent3D::set_path_height_offset(double p_path_height_offset) {
    path_height_offset = p_path_height_offset;
}

double NavigationAgent3D::get_path_height_offset() const {
    return path_height_offset;
}

void NavigationAgent3D::set_navigation_layers(uint32_t p_navigation_layers) {
    const bool changed = navigation_layers != p_navigation_layers;
    navigation_layers = p_navigation_layers;
    // Writing the same mask again keeps the current path and its progress.
    if (changed) {
        _request_repath();
    }
}

uint32_t NavigationAgent3D::get_navigation_layers() const {
    return navigation_layers;
}

void NavigationAgent3D::set_navigation_layer_value(int32_t p_layer_number, bool p_value) {
    ERR_FAIL_COND_MSG(!engine::is_layer_number(p_layer_number),
                      "Navigation layer number must be between 1 and 32 inclusive.");
    // Going through the setter means that a bit which already has the wanted value does not cause
    // a new path.
    set_navigation_layers(engine::with_layer(navigation_layers, p_layer_number, p_value));
}

bool NavigationAgent3D::get_navigation_layer_value(int32_t p_layer_number) const {
    ERR_FAIL_COND_V_MSG(!engine::is_layer_number(p_layer_number), false,
                        "Navigation layer number must be between 1 and 32 inclusive.");
    return engine::has_layer(navigation_layers, p_layer_number);
}

void NavigationAgent3D::set_navigation_map(const RID &p_navigation_map) {
    map_override = p_navigation_map;
    _request_repath();
}

// An explicitly set map wins over the map of the parent's world. Setting an empty RID therefore
// goes back to the world's map, and outside the tree without an override the result is an empty
// RID.
RID NavigationAgent3D::get_navigation_map() const {
    if (map_override.is_valid()) {
        return map_override;
    }
    if (agent_parent != nullptr) {
        return agent_parent->get_world_3d()->get_navigation_map();
    }
    return RID();
}

void NavigationAgent3D::set_avoidance_enabled(bool p_enabled) {
    avoidance_enabled = p_enabled;
}

bool NavigationAgent3D::get_avoidance_enabled() const {
    return avoidance_enabled;
}

void NavigationAgent3D::set_radius(double p_radius) {
    ERR_FAIL_COND_MSG(p_radius < 0, "Radius must be positive.");
    radius = p_radius;
}

double NavigationAgent3D::get_radius() const {
    return radius;
}

void NavigationAgent3D::set_height(double p_height) {
    ERR_FAIL_COND_MSG(p_height < 0, "Height must be positive.");
    height = p_height;
}

double NavigationAgent3D::get_height() const {
    return height;
}

// The update comes first, since it may replace the path or move the index. Without a path the
// parent's own position is returned, so a caller that moves towards the result stays where it is.
// Once navigation has finished the index rests on the last point, which is what later calls
// return.
Vector3 NavigationAgent3D::get_next_path_position() {
    _update_navigation();
    if (navigation_path.empty()) {
        ERR_FAIL_NULL_V_MSG(agent_parent, Vector3(), "The agent's parent must be a Node3D in the tree.");
        return agent_parent->get_global_position();
    }
    return _path_point(navigation_path_index);
}

// This is the straight-line distance from the parent to the target, not the length of the path
// that remains.
double NavigationAgent3D::distance_to_target() const {
    ERR_FAIL_NULL_V_MSG(agent_parent, 0.0, "The agent's parent must be a Node3D in the tree.");
    return agent_parent->get_global_position().distance_to(target_position);
}

// Reads the flag without updating the path; the physics step and the path's end are what set it.
bool NavigationAgent3D::is_target_reached() const {
    return target_reached;
}

// Compares where the path ends with where it was meant to go. With a target_desired_distance of 1,
// a path ending 0.4 from the target counts as reaching it and one ending 3 away does not. The
// parent's current position plays no part other than as the start of a new query.
bool NavigationAgent3D::is_target_reachable() {
    return target_desired_distance >= get_final_position().distance_to(target_position);
}

// Not a plain getter: the update can query a path, advance it and emit signals before the flag is
// read.
bool NavigationAgent3D::is_navigation_finished() {
    _update_navigation();
    return navigation_finished;
}

Vector3 NavigationAgent3D::get_final_position() {
    _update_navigation();
    if (navigation_path.empty()) {
        return Vector3();
    }
    return _path_point(int32_t(navigation_path.size() - 1));
}

// Copies the points as the map gave them, without the height offset that get_next_path_position
// applies, and without updating the path first.
PackedVector3Array NavigationAgent3D::get_current_navigation_path() const {
    PackedVector3Array path;
    for (const Vector3 &point : navigation_path) {
        path.push_back(point);
    }
    return path;
}

int32_t NavigationAgent3D::get_current_navigation_path_index() const {
    return navigation_path_index;
}

// Resets progress and both result flags, and leaves the query to the next update, so several
// setters called in a row lead to one query. The frame mark is reset as well; otherwise an update
// that already ran in this physics frame would block the new query until the next one.
void NavigationAgent3D::_request_repath() {
    navigation_path.clear();
    navigation_path_index = 0;
    target_reached = false;
    navigation_finished = false;
    update_frame_id = NOT_UPDATED;
}

void NavigationAgent3D::_update_navigation() {
    // A finished path stays finished until _request_repath clears the flag, even if the map
    // changes or the parent moves away.
    if (agent_parent == nullptr || !target_position_submitted || navigation_finished) {
        return;
    }
    NavigationServer3D *server = NavigationServer3D::get_singleton();
    const RID map = get_navigation_map();
    const uint32_t iteration = server->map_get_iteration_id(map);
    // A map that has not synchronised yet has nothing to give.
    if (iteration == 0) {
        return;
    }
    const uint64_t frame = Engine::get_singleton()->get_physics_frames();
    // Several getters called in one physics frame share one update. The mark is set after the
    // iteration check above, so a call that found the map not yet synchronised does not use up the
    // frame.
    if (update_frame_id == frame) {
        return;
    }
    update_frame_id = frame;

    const Vector3 origin = agent_parent->get_global_position();
    // A path is queried when there is none, when the map has synchronised to a new iteration since
    // the last query, or when the parent has drifted too far off. A query that finds nothing
    // leaves the path empty and is repeated in a later frame's update.
    if (navigation_path.empty() || iteration != path_iteration_id || _strayed_from_path(origin)) {
        const engine::navigation::Map *queried = engine::navigation::NavigationServer::get_singleton().get_map(map);
        ERR_FAIL_NULL(queried);
        queried->get_path(origin, target_position, true, navigation_layers, navigation_path);
        navigation_path_index = 0;
        path_iteration_id = iteration;
        emit_signal("path_changed");
    }
    // Tested again because the query may have found no points, and a path_changed handler may have
    // set a new target, which empties the path.
    if (!navigation_path.empty()) {
        _advance_along_path(origin);
    }
}

// Measures the distance to the segment between the previous path point and the one being headed
// for, not to the whole path. On a segment from (0,0,0) to (10,0,0), a parent at (4,0,6) is 6
// away, which counts as strayed when path_max_distance is 5.
bool NavigationAgent3D::_strayed_from_path(const Vector3 &p_origin) const {
    // Before the first point is passed there is no segment behind the index to measure against.
    if (navigation_path_index == 0) {
        return false;
    }
    const Vector3 closest =
        closest_point_to_segment(p_origin, _path_point(navigation_path_index - 1), _path_point(navigation_path_index));
    return p_origin.distance_to(closest) >= path_max_distance;
}

// Passes as many points as lie within reach in one go: with path_desired_distance 1 and points at
// distances 0.2, 0.8 and 5, it emits waypoint_reached twice and stops with the index on the third.
// The comparison is strict, so a point at exactly 1 is not yet reached.
void NavigationAgent3D::_advance_along_path(const Vector3 &p_origin) {
    static const StringName waypoint_reached("waypoint_reached");
    while (p_origin.distance_to(_path_point(navigation_path_index)) < path_desired_distance) {
        // The details are a new Dictionary for each handler's keeping; nobody listening, none is needed.
        if (engine::ObjectAccess::has_connections(*this, waypoint_reached)) {
            Dictionary details;
            details["position"] = navigation_path[size_t(navigation_path_index)];
            emit_signal(waypoint_reached, details);
        }
        // At the last point the index is left where it is, so that it remains valid for
        // _path_point. The target is checked first, which puts target_reached ahead of
        // navigation_finished when both apply; a path that ends too far from the target finishes
        // without target_reached.
        if (navigation_path_index + 1 == int32_t(navigation_path.size())) {
            _check_distance_to_target();
            navigation_finished = true;
            emit_signal("navigation_finished");
            return;
        }
        navigation_path_index++;
    }
}

void NavigationAgent3D::_check_distance_to_target() {
    if (!target_reached && distance_to_target() < target_desired_distance) {
        // Set before the signal goes out, so a handler that leads back here does not cause a
        // second emission. It stays set until a new path is requested.
        target_reached = true;
        emit_signal("target_reached");
    }
}

// A positive offset lowers the point: a height of 0.75 with an offset of 0.5 becomes 0.25. The
// index is not checked, so callers have to make sure that the path is not empty and that the index
// lies within it.
Vector3 NavigationAgent3D::_path_point(int32_t p_index) const {
    return navigation_path[size_t(p_index)] - Vector3(0, real_t(path_height_offset), 0);
}

void NavigationAgent3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_target_position", "position"), &NavigationAgent3D::set_target_position);
    ClassDB::bind_method(D_METHOD("get_target_position"), &NavigationAgent3D::get_target_position);
    ClassDB::bind_method(D_METHOD("set_path_desired_distance", "desired_distance"),
                         &NavigationAgent3D::set_path_desired_distance);
    ClassDB::bind_method(D_METHOD("get_path_desired_distance"), &NavigationAgent3D::get_path_desired_distance);
    ClassDB::bind_method(D_METHOD("set_target_desired_distance", "desired_distance"),
                         &NavigationAgent3D::set_target_desired_distance);
    ClassDB::bind_method(D_METHOD("get_target_desired_distance"), &NavigationAgent3D::get_target_desired_distance);
    ClassDB::bind_method(D_METHOD("set_path_max_distance", "max_speed"), &NavigationAgent3D::set_path_max_distance);
    ClassDB::bind_method(D_METHOD("get_path_max_distance"), &NavigationAgent3D::get_path_max_distance);
    ClassDB::bind_method(D_METHOD("set_path_height_offset", "path_height_offset"),
                         &NavigationAgent3D::set_path_height_offset);
    ClassDB::bind_method(D_METHOD("get_path_height_offset"), &NavigationAgent3D::get_path_height_offset);
    ClassDB::bind_method(D_METHOD("set_navigation_layers", "navigation_layers"),
                         &NavigationAgent3D::set_navigation_layers);
    ClassDB::bind_method(D_METHOD("get_navigation_layers"), &NavigationAgent3D::get_navigation_layers);
    ClassDB::bind_method(D_METHOD("set_navigation_layer_value", "layer_number", "value"),
                         &NavigationAgent3D::set_navigation_layer_value);
    ClassDB::bind_method(D_METHOD("get_navigation_layer_value", "layer_number"),
                         &NavigationAgent3D::get_navigation_layer_value);
    ClassDB::bind_method(D_METHOD("set_navigation_map", "navigation_map"), &NavigationAgent3D::set_navigation_map);
    ClassDB::bind_method(D_METHOD("get_navigation_map"), &NavigationAgent3D::get_navigation_map);
    ClassDB::bind_method(D_METHOD("set_avoidance_enabled", "enabled"), &NavigationAgent3D::set_avoidance_enabled);
    ClassDB::bind_method(D_METHOD("get_avoidance_enabled"), &NavigationAgent3D::get_avoidance_enabled);
    ClassDB::bind_method(D_METHOD("set_radius", "radius"), &NavigationAgent3D::set_radius);
    ClassDB::bind_method(D_METHOD("get_radius"), &NavigationAgent3D::get_radius);
    ClassDB::bind_method(D_METHOD("set_height", "height"), &NavigationAgent3D::set_height);
    ClassDB::bind_method(D_METHOD("get_height"), &NavigationAgent3D::get_height);
    ClassDB::bind_method(D_METHOD("get_next_path_position"), &NavigationAgent3D::get_next_path_position);
    ClassDB::bind_method(D_METHOD("distance_to_target"), &NavigationAgent3D::distance_to_target);
    ClassDB::bind_method(D_METHOD("is_target_reached"), &NavigationAgent3D::is_target_reached);
    ClassDB::bind_method(D_METHOD("is_target_reachable"), &NavigationAgent3D::is_target_reachable);
    ClassDB::bind_method(D_METHOD("is_navigation_finished"), &NavigationAgent3D::is_navigation_finished);
    ClassDB::bind_method(D_METHOD("get_final_position"), &NavigationAgent3D::get_final_position);
    ClassDB::bind_method(D_METHOD("get_current_navigation_path"), &NavigationAgent3D::get_current_navigation_path);
    ClassDB::bind_method(D_METHOD("get_current_navigation_path_index"),
                         &NavigationAgent3D::get_current_navigation_path_index);

    // Stored with the scene but not shown in the inspector. A stored value comes back through
    // set_target_position, so it counts as a submitted target.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "target_position", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR),
                 "set_target_position", "get_target_position");
    ADD_GROUP("Pathfinding", "");
    // The ranges here and below guide the inspector; the setters do not apply them to values set
    // from code.
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "path_desired_distance", PROPERTY_HINT_RANGE, "0.1,1000,0.01,or_greater,suffix:m"),
        "set_path_desired_distance", "get_path_desired_distance");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "target_desired_distance", PROPERTY_HINT_RANGE,
                              "0.1,1000,0.01,or_greater,suffix:m"),
                 "set_target_desired_distance", "get_target_desired_distance");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "path_height_offset", PROPERTY_HINT_RANGE, "-100.0,100,0.01,or_greater,suffix:m"),
        "set_path_height_offset", "get_path_height_offset");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "path_max_distance", PROPERTY_HINT_RANGE, "0.01,100,0.1,suffix:m"),
                 "set_path_max_distance", "get_path_max_distance");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "navigation_layers", PROPERTY_HINT_LAYERS_3D_NAVIGATION),
                 "set_navigation_layers", "get_navigation_layers");
    ADD_GROUP("Avoidance", "");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "avoidance_enabled"), "set_avoidance_enabled", "get_avoidance_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "height", PROPERTY_HINT_RANGE, "0.01,100,0.01,or_greater,suffix:m"),
                 "set_height", "get_height");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "radius", PROPERTY_HINT_RANGE, "0.01,100,0.01,or_greater,suffix:m"),
                 "set_radius", "get_radius");

    ADD_SIGNAL(MethodInfo("path_changed"));
    ADD_SIGNAL(MethodInfo("target_reached"));
    ADD_SIGNAL(MethodInfo("waypoint_reached", PropertyInfo(Variant::DICTIONARY, "details")));
    ADD_SIGNAL(MethodInfo("navigation_finished"));
}

} // namespace godot
