#include <godot_cpp/classes/viewport.hpp>

#include "scene/main/scene_tree_access.h"

#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

Viewport::Viewport() = default;

Viewport::~Viewport() = default;

Camera3D *Viewport::get_camera_3d() const {
    return nullptr;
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
    const Viewport *outer = get_parent() != nullptr ? get_parent()->get_viewport() : nullptr;
    return outer != nullptr ? outer->find_world_3d() : Ref<World3D>();
}

void Viewport::_notification(int p_what) {
    if (p_what == NOTIFICATION_ENTER_TREE && get_parent() == nullptr && world_3d.is_null()) {
        world_3d.instantiate();
    }
}

void Viewport::push_input(const Ref<InputEvent> &p_event, bool) {
    ERR_FAIL_COND(p_event.is_null());
    ERR_FAIL_COND(!is_inside_tree());
    input_handled = false;
    // Each pass stops as soon as the event is handled, and so skips the passes after it.
    using engine::SceneTreeAccess;
    SceneTree &scene_tree = *get_tree();
    SceneTreeAccess::call_input_pass(scene_tree, SceneTreeAccess::INPUT_PASS_INPUT, p_event, this);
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

} // namespace godot
