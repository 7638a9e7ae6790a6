/*
 * Holds the press logic shared by buttons: it turns press and release events into the button_down,
 * toggled, pressed and button_up signals. Two flags carry the state: press_attempt is a press
 * still under way, and pressed is the lasting state of a toggle button. Buttons in a ButtonGroup
 * release each other through set_pressed, and hiding, disabling or removing a button cancels a
 * press in progress.
 */
#include <godot_cpp/classes/base_button.hpp>

#include <godot_cpp/classes/button_group.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace godot {

BaseButton::BaseButton() {
    set_focus_mode(FOCUS_ALL);
}

// The group lists its buttons as plain pointers, so the button has to take itself out before it
// goes.
BaseButton::~BaseButton() {
    set_button_group(Ref<ButtonGroup>());
}

void BaseButton::_pressed() {}

void BaseButton::_toggled(bool) {}

void BaseButton::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_FOCUS_EXIT:
        // Only the press under way is dropped; a toggle button keeps its state.
        press_attempt = false;
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        if (!is_visible_in_tree()) {
            _cancel_press();
        }
        break;
    case NOTIFICATION_EXIT_TREE:
        _cancel_press();
        break;
    default:
        break;
    }
}

// For a toggle button pressed is a lasting choice, so it survives being hidden, disabled or
// removed from the tree.
void BaseButton::_cancel_press() {
    if (!toggle_mode) {
        pressed = false;
    }
    press_attempt = false;
}

// Tells whether this half of a click triggers the button: with ACTION_MODE_BUTTON_RELEASE, false
// (a release) gives true and true gives false.
bool BaseButton::_acts_on(bool p_pressed) const {
    return p_pressed ? action_mode == ACTION_MODE_BUTTON_PRESS : action_mode == ACTION_MODE_BUTTON_RELEASE;
}

void BaseButton::_on_action_event(bool p_pressed) {
    if (disabled) {
        return;
    }
    // Handlers may free the button; it stops wherever that happens.
    const uint64_t id = get_instance_id();
    // Looks the button up by id and captures no pointer to it, so it can be asked even after the
    // button was freed.
    const auto alive = [id]() { return ObjectDB::get_instance(id) != nullptr; };
    if (p_pressed) {
        press_attempt = true;
        emit_signal("button_down");
        if (!alive()) {
            return;
        }
    }
    // A release counts only if its press is still under way; one cancelled by lost focus or hiding
    // triggers nothing.
    if (press_attempt && _acts_on(p_pressed)) {
        if (action_mode == ACTION_MODE_BUTTON_PRESS) {
            // From here is_pressed() on a button without toggle mode is already false when the
            // handlers run.
            press_attempt = false;
        }
        if (toggle_mode) {
            pressed = !pressed;
            // May set pressed back to true: if the group forbids unpressing, clicking the button
            // that is already on goes true, false, true, and toggled is emitted with true.
            _unpress_group();
            if (button_group.is_valid()) {
                button_group->emit_signal("pressed", static_cast<Object *>(this));
            }
            if (!alive()) {
                return;
            }
            _emit_toggled(pressed);
            if (!alive()) {
                return;
            }
        }
        _emit_pressed();
        if (!alive()) {
            return;
        }
    }
    // Runs even when the release triggered nothing, so button_up still follows. It is the last
    // step, as its handlers may free the button as well.
    if (!p_pressed) {
        press_attempt = false;
        emit_signal("button_up");
    }
}

void BaseButton::_emit_pressed() {
    _pressed();
    emit_signal("pressed");
}

void BaseButton::_emit_toggled(bool p_toggled_on) {
    _toggled(p_toggled_on);
    emit_signal("toggled", p_toggled_on);
}

// Emits only on a real change. Without toggle mode set_pressed_no_signal ignores the value, so
// nothing happens at all.
void BaseButton::set_pressed(bool p_pressed) {
    const bool was_pressed = pressed;
    set_pressed_no_signal(p_pressed);
    if (pressed == was_pressed) {
        return;
    }
    if (pressed) {
        _unpress_group();
        if (button_group.is_valid()) {
            button_group->emit_signal("pressed", static_cast<Object *>(this));
        }
    }
    _emit_toggled(pressed);
}

void BaseButton::_unpress_group() {
    if (button_group.is_null()) {
        return;
    }
    if (toggle_mode && !button_group->is_allow_unpress()) {
        pressed = true;
    }
    // A copy: a handler may move buttons in or out of the group.
    const std::vector<BaseButton *> others = button_group->buttons;
    for (BaseButton *other : others) {
        if (other != this) {
            // Passing false can't lead back into _unpress_group through set_pressed, which calls
            // it only when the button ends up pressed, so the buttons don't release each other in
            // circles.
            other->set_pressed(false);
        }
    }
}

// Leaves the old group before joining the new one, so setting the same group again doesn't list
// the button twice. Joining doesn't release the buttons already pressed there.
void BaseButton::set_button_group(const Ref<ButtonGroup> &p_button_group) {
    if (button_group.is_valid()) {
        std::vector<BaseButton *> &members = button_group->buttons;
        members.erase(std::remove(members.begin(), members.end(), this), members.end());
    }
    button_group = p_button_group;
    if (button_group.is_valid()) {
        button_group->buttons.push_back(this);
    }
}

Ref<ButtonGroup> BaseButton::get_button_group() const {
    return button_group;
}

void BaseButton::set_shortcut(const Ref<Resource> &p_shortcut) {
    shortcut = p_shortcut;
}

Ref<Resource> BaseButton::get_shortcut() const {
    return shortcut;
}

// A toggle button reports its lasting state, any other button just whether a press is under way.
bool BaseButton::is_pressed() const {
    return toggle_mode ? pressed : press_attempt;
}

void BaseButton::set_pressed_no_signal(bool p_pressed) {
    if (toggle_mode) {
        pressed = p_pressed;
    }
}

void BaseButton::set_toggle_mode(bool p_enabled) {
    if (!p_enabled) {
        // Has to come before toggle_mode is cleared, since set_pressed has no effect without it. A
        // button that was on emits toggled with false.
        set_pressed(false);
    }
    toggle_mode = p_enabled;
}

bool BaseButton::is_toggle_mode() const {
    return toggle_mode;
}

void BaseButton::set_disabled(bool p_disabled) {
    if (disabled == p_disabled) {
        return;
    }
    disabled = p_disabled;
    if (disabled) {
        _cancel_press();
    }
}

bool BaseButton::is_disabled() const {
    return disabled;
}

void BaseButton::set_action_mode(BaseButton::ActionMode p_mode) {
    action_mode = p_mode;
}

BaseButton::ActionMode BaseButton::get_action_mode() const {
    return action_mode;
}

void BaseButton::set_keep_pressed_outside(bool p_enabled) {
    keep_pressed_outside = p_enabled;
}

bool BaseButton::is_keep_pressed_outside() const {
    return keep_pressed_outside;
}

// Disabled wins over pressed: a toggle button that is on but disabled gives DRAW_DISABLED.
BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled) {
        return DRAW_DISABLED;
    }
    return is_pressed() ? DRAW_PRESSED : DRAW_NORMAL;
}

void BaseButton::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &BaseButton::set_pressed);
    ClassDB::bind_method(D_METHOD("is_pressed"), &BaseButton::is_pressed);
    ClassDB::bind_method(D_METHOD("set_pressed_no_signal", "pressed"), &BaseButton::set_pressed_no_signal);
    ClassDB::bind_method(D_METHOD("set_toggle_mode", "enabled"), &BaseButton::set_toggle_mode);
    ClassDB::bind_method(D_METHOD("is_toggle_mode"), &BaseButton::is_toggle_mode);
    ClassDB::bind_method(D_METHOD("set_disabled", "disabled"), &BaseButton::set_disabled);
    ClassDB::bind_method(D_METHOD("is_disabled"), &BaseButton::is_disabled);
    ClassDB::bind_method(D_METHOD("set_action_mode", "mode"), &BaseButton::set_action_mode);
    ClassDB::bind_method(D_METHOD("get_action_mode"), &BaseButton::get_action_mode);
    ClassDB::bind_method(D_METHOD("set_keep_pressed_outside", "enabled"), &BaseButton::set_keep_pressed_outside);
    ClassDB::bind_method(D_METHOD("is_keep_pressed_outside"), &BaseButton::is_keep_pressed_outside);
    ClassDB::bind_method(D_METHOD("get_draw_mode"), &BaseButton::get_draw_mode);
    ClassDB::bind_method(D_METHOD("set_button_group", "button_group"), &BaseButton::set_button_group);
    ClassDB::bind_method(D_METHOD("get_button_group"), &BaseButton::get_button_group);
    ClassDB::bind_method(D_METHOD("set_shortcut", "shortcut"), &BaseButton::set_shortcut);
    ClassDB::bind_method(D_METHOD("get_shortcut"), &BaseButton::get_shortcut);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "disabled"), "set_disabled", "is_disabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "toggle_mode"), "set_toggle_mode", "is_toggle_mode");
    // Scripts see the state as button_pressed, while pressed is the name of the signal.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "button_pressed"), "set_pressed", "is_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "action_mode", PROPERTY_HINT_ENUM, "Button Press,Button Release"),
                 "set_action_mode", "get_action_mode");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "keep_pressed_outside"), "set_keep_pressed_outside",
                 "is_keep_pressed_outside");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "button_group", PROPERTY_HINT_RESOURCE_TYPE, "ButtonGroup"),
                 "set_button_group", "get_button_group");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "shortcut", PROPERTY_HINT_RESOURCE_TYPE, "Shortcut"), "set_shortcut",
                 "get_shortcut");

    ADD_SIGNAL(MethodInfo("pressed"));
    ADD_SIGNAL(MethodInfo("button_up"));
    ADD_SIGNAL(MethodInfo("button_down"));
    ADD_SIGNAL(MethodInfo("toggled", PropertyInfo(Variant::BOOL, "toggled_on")));

    BIND_ENUM_CONSTANT(DRAW_NORMAL);
    BIND_ENUM_CONSTANT(DRAW_PRESSED);
    BIND_ENUM_CONSTANT(DRAW_HOVER);
    BIND_ENUM_CONSTANT(DRAW_DISABLED);
    BIND_ENUM_CONSTANT(DRAW_HOVER_PRESSED);
    BIND_ENUM_CONSTANT(ACTION_MODE_BUTTON_PRESS);
    BIND_ENUM_CONSTANT(ACTION_MODE_BUTTON_RELEASE);
}

} // namespace godot
