/*
 * Keeps what the nodes under one viewport share: the 3D world, the current camera, the control
 * with focus and the visible size. Input enters at push_input and runs through the scene tree's
 * passes, with input_handled as the flag that ends them. Controls register and move focus through
 * the _gui methods, and cameras do the same through ViewportAccess. The lists hold raw pointers,
 * so a control or camera has to be removed before it is freed.
 */
#include <godot_cpp/classes/viewport.hpp>

#include "scene/main/scene_tree_access.h"
#include "scene/main/viewport_access.h"

#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

Viewport::Viewport() = default;

Viewport::~Viewport() = default;

Camera3D *Viewport::get_camera_3d() const {
    return camera_3d;
}

void Viewport::set_world_3d(const Ref<World3D> &p_world) {
    world_3d = p_world;
}

Ref<World3D> Viewport::get_world_3d() const {
    return world_3d;
}

Ref<World3D> Viewport::find_world_3d() const {
    if (world_3d.is_valid()) {
        return world_3d;
    }
    // Starts at the parent so the search moves outwards; it ends with an empty Ref when no
    // enclosing viewport has a world.
    const Viewport *outer = get_parent() != nullptr ? get_parent()->get_viewport() : nullptr;
    return outer != nullptr ? outer->find_world_3d() : Ref<World3D>();
}

void Viewport::_notification(int p_what) {
    // Only a viewport without a parent makes its own world, and only if none was set before;
    // nested ones find theirs through find_world_3d.
    if (p_what == NOTIFICATION_ENTER_TREE && get_parent() == nullptr && world_3d.is_null()) {
        world_3d.instantiate();
    }
}

void Viewport::push_input(const Ref<InputEvent> &p_event, bool) {
    ERR_FAIL_COND(p_event.is_null());
    ERR_FAIL_COND(!is_inside_tree());
    // Cleared before the first pass, or the mark left by the previous event would end this one at
    // once.
    input_handled = false;
    // Each pass stops as soon as the event is handled, and so skips the passes after it.
    using engine::SceneTreeAccess;
    SceneTree &scene_tree = *get_tree();
    SceneTreeAccess::call_input_pass(scene_tree, SceneTreeAccess::INPUT_PASS_INPUT, p_event, this);
    // A key event takes all four passes; a mouse event, for example, goes straight from input to
    // unhandled.
    if (Object::cast_to<InputEventKey>(p_event.ptr()) != nullptr) {
        SceneTreeAccess::call_input_pass(scene_tree, SceneTreeAccess::INPUT_PASS_SHORTCUT, p_event, this);
        SceneTreeAccess::call_input_pass(scene_tree, SceneTreeAccess::INPUT_PASS_UNHANDLED_KEY, p_event, this);
    }
    SceneTreeAccess::call_input_pass(scene_tree, SceneTreeAccess::INPUT_PASS_UNHANDLED, p_event, this);
}

void Viewport::set_input_as_handled() {
    input_handled = true;
}

bool Viewport::is_input_handled() const {
    return input_handled;
}

Control *Viewport::gui_get_focus_owner() const {
    return gui_focus_owner;
}

void Viewport::gui_release_focus() {
    if (gui_focus_owner != nullptr) {
        Control *previous = gui_focus_owner;
        // Cleared before the notification, so a handler that asks for the focus owner gets null
        // and a nested release does nothing.
        gui_focus_owner = nullptr;
        previous->notification(Control::NOTIFICATION_FOCUS_EXIT, true);
    }
}

Rect2 Viewport::get_visible_rect() const {
    return Rect2(Vector2(), visible_size);
}

void Viewport::_set_visible_size(const Size2 &p_size) {
    if (visible_size == p_size) {
        return;
    }
    visible_size = p_size;
    emit_signal("size_changed");
    // By id: a handler may free a control, and re-laying one out may add or remove others.
    std::vector<uint64_t> ids;
    // Gathered after the signal, so roots that its handlers added are included; roots added during
    // the loop below are not visited.
    for (const Control *control : gui_roots) {
        ids.push_back(control->get_instance_id());
    }
    for (const uint64_t id : ids) {
        Control *control = Object::cast_to<Control>(ObjectDB::get_instance(id));
        if (control != nullptr && control->get_viewport() == this) {
            control->_size_changed();
        }
    }
}

void Viewport::_gui_add_root_control(Control *p_control) {
    gui_roots.push_back(p_control);
}

void Viewport::_gui_remove_root_control(Control *p_control) {
    gui_roots.erase(std::remove(gui_roots.begin(), gui_roots.end(), p_control), gui_roots.end());
}

void Viewport::_gui_control_grab_focus(Control *p_control) {
    if (gui_focus_owner == p_control) {
        return;
    }
    // Moving focus from A to B sends exit to A while there is no owner, then the signal with B,
    // then enter to B.
    gui_release_focus();
    gui_focus_owner = p_control;
    emit_signal("gui_focus_changed", p_control);
    p_control->notification(Control::NOTIFICATION_FOCUS_ENTER);
}

void Viewport::_gui_remove_control(Control *p_control) {
    if (gui_focus_owner == p_control) {
        // Drops the focus without telling the control, unlike _gui_hide_control, which sends it
        // the focus exit.
        gui_focus_owner = nullptr;
    }
}

void Viewport::_gui_hide_control(Control *p_control) {
    if (gui_focus_owner == p_control) {
        gui_release_focus();
    }
}

void Viewport::_bind_methods() {
    ClassDB::bind_method(D_METHOD("gui_get_focus_owner"), &Viewport::gui_get_focus_owner);
    ClassDB::bind_method(D_METHOD("gui_release_focus"), &Viewport::gui_release_focus);
    ClassDB::bind_method(D_METHOD("get_visible_rect"), &Viewport::get_visible_rect);

    ADD_SIGNAL(MethodInfo("size_changed"));
    ADD_SIGNAL(
        MethodInfo("gui_focus_changed", PropertyInfo(Variant::OBJECT, "node", PROPERTY_HINT_RESOURCE_TYPE, "Control")));
}

} // namespace godot

namespace engine {

using godot::Camera3D;
using godot::Viewport;

bool ViewportAccess::camera_3d_add(Viewport &p_viewport, Camera3D *p_camera) {
    p_viewport.cameras_3d.push_back(p_camera);
    // Just reports; making the first camera current is left to the caller. The list keeps the
    // order of entry, which camera_3d_make_next_current relies on.
    return p_viewport.cameras_3d.size() == 1;
}

void ViewportAccess::camera_3d_remove(Viewport &p_viewport, Camera3D *p_camera) {
    std::vector<Camera3D *> &cameras = p_viewport.cameras_3d;
    // Off the list before it loses current, so a search for a successor during that notification
    // can't pick it again.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), p_camera), cameras.end());
    if (p_viewport.camera_3d == p_camera) {
        camera_3d_set(p_viewport, nullptr);
    }
}

void ViewportAccess::camera_3d_set(Viewport &p_viewport, Camera3D *p_camera) {
    if (p_viewport.camera_3d == p_camera) {
        return;
    }
    if (p_viewport.camera_3d != nullptr) {
        // The old camera is told while it is still the viewport's current one; the new one is told
        // after the switch.
        p_viewport.camera_3d->notification(Camera3D::NOTIFICATION_LOST_CURRENT);
    }
    p_viewport.camera_3d = p_camera;
    if (p_camera != nullptr) {
        p_camera->notification(Camera3D::NOTIFICATION_BECAME_CURRENT);
    }
}

void ViewportAccess::camera_3d_make_next_current(Viewport &p_viewport, const Camera3D *p_exclude) {
    // Does nothing while a camera is current, so the old one has to be cleared first.
    if (p_viewport.camera_3d != nullptr) {
        return;
    }
    for (Camera3D *camera : p_viewport.cameras_3d) {
        if (camera != p_exclude && camera->is_inside_tree()) {
            camera->make_current();
            return;
        }
    }
}

} // namespace engine
