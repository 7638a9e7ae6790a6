/*
 * Holds the buttons that belong together as plain pointers and answers which of them is pressed.
 * It does not own the buttons, and its lookups go through the list in its stored order.
 */
#include <godot_cpp/classes/button_group.hpp>

#include <godot_cpp/classes/base_button.hpp>

namespace godot {

ButtonGroup::ButtonGroup() {
    // A resource local to its scene is copied for each instance of that scene, so two instances do
    // not share one group.
    set_local_to_scene(true);
}

// A button outlives its group only once it dropped it, so none is left pointing here.
ButtonGroup::~ButtonGroup() = default;

// Gives the first pressed button in list order, or null when none is pressed.
BaseButton *ButtonGroup::get_pressed_button() {
    for (BaseButton *button : buttons) {
        if (button->is_pressed()) {
            return button;
        }
    }
    return nullptr;
}

TypedArray<BaseButton> ButtonGroup::get_buttons() {
    // A fresh array: changing it leaves the group's own list alone.
    TypedArray<BaseButton> result;
    for (BaseButton *button : buttons) {
        result.push_back(button);
    }
    return result;
}

void ButtonGroup::set_allow_unpress(bool p_enabled) {
    allow_unpress = p_enabled;
}

bool ButtonGroup::is_allow_unpress() {
    return allow_unpress;
}

void ButtonGroup::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_pressed_button"), &ButtonGroup::get_pressed_button);
    ClassDB::bind_method(D_METHOD("get_buttons"), &ButtonGroup::get_buttons);
    ClassDB::bind_method(D_METHOD("set_allow_unpress", "enabled"), &ButtonGroup::set_allow_unpress);
    ClassDB::bind_method(D_METHOD("is_allow_unpress"), &ButtonGroup::is_allow_unpress);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "allow_unpress"), "set_allow_unpress", "is_allow_unpress");

    ADD_SIGNAL(
        MethodInfo("pressed", PropertyInfo(Variant::OBJECT, "button", PROPERTY_HINT_RESOURCE_TYPE, "BaseButton")));
}

} // namespace godot
