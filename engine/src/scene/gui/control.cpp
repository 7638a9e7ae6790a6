#include <godot_cpp/classes/control.hpp>

#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

Control::Control() = default;

Control::~Control() = default;

void Control::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_EXIT_TREE:
        // Leaving takes the focus without telling, as in the engine.
        get_viewport()->_gui_remove_control(this);
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        if (!is_visible_in_tree() && get_viewport() != nullptr) {
            get_viewport()->_gui_hide_control(this);
        }
        break;
    case NOTIFICATION_FOCUS_ENTER:
        emit_signal("focus_entered");
        break;
    case NOTIFICATION_FOCUS_EXIT:
        emit_signal("focus_exited");
        break;
    default:
        break;
    }
}

void Control::set_focus_mode(Control::FocusMode p_mode) {
    ERR_FAIL_INDEX(int(p_mode), 3);
    if (p_mode == FOCUS_NONE && has_focus()) {
        release_focus();
    }
    focus_mode = p_mode;
}

Control::FocusMode Control::get_focus_mode() const {
    return focus_mode;
}

void Control::grab_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    if (focus_mode == FOCUS_NONE) {
        WARN_PRINT("This control can't grab focus. Use set_focus_mode() to allow a control to get focus.");
        return;
    }
    get_viewport()->_gui_control_grab_focus(this);
}

void Control::release_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    if (has_focus()) {
        get_viewport()->gui_release_focus();
    }
}

bool Control::has_focus() const {
    return is_inside_tree() && get_viewport()->gui_get_focus_owner() == this;
}

void Control::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_focus_mode", "mode"), &Control::set_focus_mode);
    ClassDB::bind_method(D_METHOD("get_focus_mode"), &Control::get_focus_mode);
    ClassDB::bind_method(D_METHOD("grab_focus"), &Control::grab_focus);
    ClassDB::bind_method(D_METHOD("release_focus"), &Control::release_focus);
    ClassDB::bind_method(D_METHOD("has_focus"), &Control::has_focus);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "focus_mode", PROPERTY_HINT_ENUM, "None,Click,All"), "set_focus_mode",
                 "get_focus_mode");

    ADD_SIGNAL(MethodInfo("focus_entered"));
    ADD_SIGNAL(MethodInfo("focus_exited"));

    BIND_ENUM_CONSTANT(FOCUS_NONE);
    BIND_ENUM_CONSTANT(FOCUS_CLICK);
    BIND_ENUM_CONSTANT(FOCUS_ALL);
}

} // namespace godot
