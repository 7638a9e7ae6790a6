/*
 * Keeps a 3D camera's projection settings and its claim to be its viewport's current camera.
 * Between entering and leaving a world the viewport pointer is set, and in a running game the
 * viewport's own choice decides who is current. Outside the tree the current flag remembers the
 * wish, to be acted on at the next entry. The projection setters only store their values, fov and
 * size after a check.
 */
#include <godot_cpp/classes/camera3d.hpp>

#include "scene/main/viewport_access.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void Camera3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_WORLD:
        viewport = get_viewport();
        ERR_FAIL_NULL(viewport);
        // The first camera of a viewport takes over, as does one that was current before it entered.
        if (engine::ViewportAccess::camera_3d_add(*viewport, this) || current) {
            engine::ViewportAccess::camera_3d_set(*viewport, this);
        }
        break;
    case NOTIFICATION_EXIT_WORLD:
        // A current camera that leaves hands over, and takes over again when it comes back.
        if (is_current()) {
            clear_current();
            // clear_current() has just reset the flag, so it is set again for the next
            // NOTIFICATION_ENTER_WORLD to read. Without this, the camera would take over on return
            // only if it were the viewport's first.
            current = true;
        } else {
            // is_current() may have asked the viewport and not the flag, so a flag still true from
            // an earlier make_current() is dropped here, or the camera would claim the viewport
            // when it returns.
            current = false;
        }
        if (viewport != nullptr) {
            // Comes after the hand-over, because clear_current() needs the viewport pointer to
            // give up the role.
            engine::ViewportAccess::camera_3d_remove(*viewport, this);
            viewport = nullptr;
        }
        break;
    default:
        break;
    }
}

void Camera3D::set_current(bool p_enabled) {
    if (p_enabled) {
        make_current();
    } else {
        clear_current();
    }
}

// In the tree of a running game the viewport answers, so a camera that another has replaced is not
// current even if its flag is true. Outside the tree, or in the editor, the flag answers.
bool Camera3D::is_current() const {
    if (is_inside_tree() && !Engine::get_singleton()->is_editor_hint()) {
        return viewport != nullptr && viewport->get_camera_3d() == this;
    }
    return current;
}

// With no viewport yet, only the flag is set; entering a world then acts on it.
void Camera3D::make_current() {
    current = true;
    if (viewport != nullptr) {
        engine::ViewportAccess::camera_3d_set(*viewport, this);
    }
}

// The flag is dropped in any case, but the viewport is touched only when it holds this camera, so
// clearing one that is not current cannot take the role from another. With p_enable_next false the
// viewport is not asked to pick a successor.
void Camera3D::clear_current(bool p_enable_next) {
    current = false;
    if (viewport == nullptr || viewport->get_camera_3d() != this) {
        return;
    }
    engine::ViewportAccess::camera_3d_set(*viewport, nullptr);
    if (p_enable_next) {
        engine::ViewportAccess::camera_3d_make_next_current(*viewport, this);
    }
}

void Camera3D::set_projection(ProjectionType p_mode) {
    projection = p_mode;
}

Camera3D::ProjectionType Camera3D::get_projection() const {
    return projection;
}

void Camera3D::set_keep_aspect_mode(KeepAspect p_mode) {
    keep_aspect = p_mode;
}

Camera3D::KeepAspect Camera3D::get_keep_aspect_mode() const {
    return keep_aspect;
}

void Camera3D::set_fov(double p_fov) {
    // Both ends are allowed: 179 is stored, while 180 is reported and leaves the old angle.
    ERR_FAIL_COND(p_fov < 1 || p_fov > 179);
    fov = real_t(p_fov);
}

double Camera3D::get_fov() const {
    return fov;
}

void Camera3D::set_size(double p_size) {
    // Zero and negative sizes are reported, and the old size stays.
    ERR_FAIL_COND(p_size <= CMP_EPSILON);
    size = real_t(p_size);
}

double Camera3D::get_size() const {
    return size;
}

// Stored unchecked, as in set_far(); the limits in _bind_methods are property hints and do not
// bind a caller.
void Camera3D::set_near(double p_near) {
    z_near = real_t(p_near);
}

double Camera3D::get_near() const {
    return z_near;
}

void Camera3D::set_far(double p_far) {
    z_far = real_t(p_far);
}

double Camera3D::get_far() const {
    return z_far;
}

void Camera3D::set_cull_mask(uint32_t p_mask) {
    cull_mask = p_mask;
}

uint32_t Camera3D::get_cull_mask() const {
    return cull_mask;
}

void Camera3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_current", "enabled"), &Camera3D::set_current);
    ClassDB::bind_method(D_METHOD("is_current"), &Camera3D::is_current);
    ClassDB::bind_method(D_METHOD("make_current"), &Camera3D::make_current);
    ClassDB::bind_method(D_METHOD("clear_current", "enable_next"), &Camera3D::clear_current, DEFVAL(true));
    ClassDB::bind_method(D_METHOD("set_projection", "mode"), &Camera3D::set_projection);
    ClassDB::bind_method(D_METHOD("get_projection"), &Camera3D::get_projection);
    ClassDB::bind_method(D_METHOD("set_keep_aspect_mode", "mode"), &Camera3D::set_keep_aspect_mode);
    ClassDB::bind_method(D_METHOD("get_keep_aspect_mode"), &Camera3D::get_keep_aspect_mode);
    ClassDB::bind_method(D_METHOD("set_fov", "fov"), &Camera3D::set_fov);
    ClassDB::bind_method(D_METHOD("get_fov"), &Camera3D::get_fov);
    ClassDB::bind_method(D_METHOD("set_size", "size"), &Camera3D::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &Camera3D::get_size);
    ClassDB::bind_method(D_METHOD("set_near", "near"), &Camera3D::set_near);
    ClassDB::bind_method(D_METHOD("get_near"), &Camera3D::get_near);
    ClassDB::bind_method(D_METHOD("set_far", "far"), &Camera3D::set_far);
    ClassDB::bind_method(D_METHOD("get_far"), &Camera3D::get_far);
    ClassDB::bind_method(D_METHOD("set_cull_mask", "mask"), &Camera3D::set_cull_mask);
    ClassDB::bind_method(D_METHOD("get_cull_mask"), &Camera3D::get_cull_mask);

    // An enum hint without explicit values numbers its names from 0, so their order must match the
    // enum's constants.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "keep_aspect", PROPERTY_HINT_ENUM, "Keep Width,Keep Height"),
                 "set_keep_aspect_mode", "get_keep_aspect_mode");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "cull_mask", PROPERTY_HINT_LAYERS_3D_RENDER), "set_cull_mask",
                 "get_cull_mask");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "projection", PROPERTY_HINT_ENUM, "Perspective,Orthogonal,Frustum"),
                 "set_projection", "get_projection");
    // Instantiating a scene sets properties before the node enters the tree, so this first only
    // records the flag.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "current"), "set_current", "is_current");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "fov", PROPERTY_HINT_RANGE, "1,179,0.1,degrees"), "set_fov", "get_fov");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "size", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater,suffix:m"),
                 "set_size", "get_size");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "near", PROPERTY_HINT_RANGE, "0.001,10,0.001,or_greater,exp,suffix:m"),
                 "set_near", "get_near");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "far", PROPERTY_HINT_RANGE, "0.01,4000,0.01,or_greater,exp,suffix:m"),
                 "set_far", "get_far");

    BIND_ENUM_CONSTANT(PROJECTION_PERSPECTIVE);
    BIND_ENUM_CONSTANT(PROJECTION_ORTHOGONAL);
    BIND_ENUM_CONSTANT(PROJECTION_FRUSTUM);
    BIND_ENUM_CONSTANT(KEEP_WIDTH);
    BIND_ENUM_CONSTANT(KEEP_HEIGHT);
    BIND_CONSTANT(NOTIFICATION_BECAME_CURRENT);
    BIND_CONSTANT(NOTIFICATION_LOST_CURRENT);
}

} // namespace godot
