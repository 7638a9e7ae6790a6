#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace engine {
struct BaseButtonAccess;
} // namespace engine

namespace godot {

class ButtonGroup;
class Resource;

// What every button does when pressed: button_down on the press, then pressed (and toggled) and button_up on
// the release, or pressed on the press itself in the press action mode. A disabled button does nothing. A toggle
// button in a ButtonGroup releases the group's other buttons when it is pressed.
class BaseButton : public Control {
    GDCLASS(BaseButton, Control)

    friend struct ::engine::BaseButtonAccess;

public:
    enum DrawMode {
        DRAW_NORMAL = 0,
        DRAW_PRESSED = 1,
        DRAW_HOVER = 2,
        DRAW_DISABLED = 3,
        DRAW_HOVER_PRESSED = 4,
    };

    enum ActionMode {
        ACTION_MODE_BUTTON_PRESS = 0,
        ACTION_MODE_BUTTON_RELEASE = 1,
    };

    BaseButton();
    ~BaseButton() override;

    // Called before the signals of the same name.
    virtual void _pressed();
    virtual void _toggled(bool p_toggled_on);

    // Only a toggle button keeps a pressed state; setting it emits toggled, not pressed.
    void set_pressed(bool p_pressed);
    bool is_pressed() const;
    void set_pressed_no_signal(bool p_pressed);
    void set_toggle_mode(bool p_enabled);
    bool is_toggle_mode() const;
    void set_disabled(bool p_disabled);
    bool is_disabled() const;
    void set_action_mode(BaseButton::ActionMode p_mode);
    BaseButton::ActionMode get_action_mode() const;
    void set_keep_pressed_outside(bool p_enabled);
    bool is_keep_pressed_outside() const;
    BaseButton::DrawMode get_draw_mode() const;
    // Leaves the group it was in; the new group has it from now on.
    void set_button_group(const Ref<ButtonGroup> &p_button_group);
    Ref<ButtonGroup> get_button_group() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool pressed = false;
    bool press_attempt = false;
    bool disabled = false;
    bool toggle_mode = false;
    bool keep_pressed_outside = false;
    ActionMode action_mode = ACTION_MODE_BUTTON_RELEASE;
    Ref<ButtonGroup> button_group;
    // Kept for the scene; the layer has no shortcut input.
    Ref<Resource> shortcut;

    // The press or the release of a click on the button.
    void _on_action_event(bool p_pressed);
    // Whether the action mode acts on this half of the click.
    bool _acts_on(bool p_pressed) const;
    void _emit_pressed();
    void _emit_toggled(bool p_toggled_on);
    void _cancel_press();
    // The group's other buttons are released; without allow_unpress this one stays pressed.
    void _unpress_group();
    // The binding takes a Shortcut, a class the layer keeps inert.
    void set_shortcut(const Ref<Resource> &p_shortcut);
    Ref<Resource> get_shortcut() const;
};

} // namespace godot

VARIANT_ENUM_CAST(godot::BaseButton::DrawMode);
VARIANT_ENUM_CAST(godot::BaseButton::ActionMode);
