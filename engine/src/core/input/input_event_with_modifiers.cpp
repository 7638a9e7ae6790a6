/*
 * Keeps the four modifier flags of an input event, binds them as properties, and puts them to two
 * uses: text and matching. as_text joins the names of the held modifiers, and with_modifiers_text
 * sets that in front of an event's own text. modifiers_match packs the flags of a mapped event and
 * of an incoming one into bit masks with modifier_bits, then compares the masks.
 */
#include <godot_cpp/classes/input_event_with_modifiers.hpp>

#include <godot_cpp/core/class_db.hpp>

#include "core/input/input_event_access.h"
#include "core/input/key_names.h"

namespace godot {

namespace {
constexpr unsigned MODIFIER_SHIFT = 1;
constexpr unsigned MODIFIER_ALT = 2;
constexpr unsigned MODIFIER_CTRL = 4;
constexpr unsigned MODIFIER_META = 8;

// One bit per modifier lets a set of them be compared in a single step: Shift and Ctrl held give 1
// | 4 = 5.
unsigned modifier_bits(const InputEventWithModifiers &p_event) {
    return (p_event.is_shift_pressed() ? MODIFIER_SHIFT : 0) | (p_event.is_alt_pressed() ? MODIFIER_ALT : 0) |
           (p_event.is_ctrl_pressed() ? MODIFIER_CTRL : 0) | (p_event.is_meta_pressed() ? MODIFIER_META : 0);
}
} // namespace

void InputEventWithModifiers::set_shift_pressed(bool p_pressed) {
    shift_pressed = p_pressed;
}

bool InputEventWithModifiers::is_shift_pressed() const {
    return shift_pressed;
}

void InputEventWithModifiers::set_alt_pressed(bool p_pressed) {
    alt_pressed = p_pressed;
}

bool InputEventWithModifiers::is_alt_pressed() const {
    return alt_pressed;
}

void InputEventWithModifiers::set_ctrl_pressed(bool p_pressed) {
    ctrl_pressed = p_pressed;
}

bool InputEventWithModifiers::is_ctrl_pressed() const {
    return ctrl_pressed;
}

void InputEventWithModifiers::set_meta_pressed(bool p_pressed) {
    meta_pressed = p_pressed;
}

bool InputEventWithModifiers::is_meta_pressed() const {
    return meta_pressed;
}

String InputEventWithModifiers::as_text() const {
    String text;
    // The "+" goes in only when a name is already there, so one held key gives its bare name and
    // none gives an empty string.
    const auto append = [&text](bool p_held, Key p_key) {
        if (p_held) {
            text += text.is_empty() ? engine::key_name(p_key) : "+" + engine::key_name(p_key);
        }
    };
    // These calls fix the order of the names, whichever key went down first: Shift and Ctrl held
    // always read as Ctrl's name, "+", Shift's name.
    append(ctrl_pressed, KEY_CTRL);
    append(shift_pressed, KEY_SHIFT);
    append(alt_pressed, KEY_ALT);
    append(meta_pressed, KEY_META);
    return text;
}

void InputEventWithModifiers::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_shift_pressed", "pressed"), &InputEventWithModifiers::set_shift_pressed);
    ClassDB::bind_method(D_METHOD("is_shift_pressed"), &InputEventWithModifiers::is_shift_pressed);
    ClassDB::bind_method(D_METHOD("set_alt_pressed", "pressed"), &InputEventWithModifiers::set_alt_pressed);
    ClassDB::bind_method(D_METHOD("is_alt_pressed"), &InputEventWithModifiers::is_alt_pressed);
    ClassDB::bind_method(D_METHOD("set_ctrl_pressed", "pressed"), &InputEventWithModifiers::set_ctrl_pressed);
    ClassDB::bind_method(D_METHOD("is_ctrl_pressed"), &InputEventWithModifiers::is_ctrl_pressed);
    ClassDB::bind_method(D_METHOD("set_meta_pressed", "pressed"), &InputEventWithModifiers::set_meta_pressed);
    ClassDB::bind_method(D_METHOD("is_meta_pressed"), &InputEventWithModifiers::is_meta_pressed);

    // A property refers to its setter and getter by name, so both must be bound before it is
    // added.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "alt_pressed"), "set_alt_pressed", "is_alt_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "shift_pressed"), "set_shift_pressed", "is_shift_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "ctrl_pressed"), "set_ctrl_pressed", "is_ctrl_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "meta_pressed"), "set_meta_pressed", "is_meta_pressed");
}

} // namespace godot

namespace engine {

bool InputEventAccess::modifiers_match(const godot::InputEventWithModifiers &p_mapped,
                                       const godot::InputEventWithModifiers &p_event, bool p_event_pressed,
                                       bool p_exact_match) {
    const unsigned mapped = godot::modifier_bits(p_mapped);
    const unsigned held = godot::modifier_bits(p_event);
    // A press needs each mapped modifier but may have more: mapped Ctrl (4) against held Ctrl and
    // Shift (5) gives 4 & 5 = 4 and passes. A release skips this test, so letting go of Ctrl
    // before the key still matches.
    if (p_event_pressed && (mapped & held) != mapped) {
        return false;
    }
    // Exact matching wants equal masks for presses and releases alike, so 4 against 5 fails here.
    return !p_exact_match || mapped == held;
}

godot::String InputEventAccess::with_modifiers_text(const godot::InputEventWithModifiers &p_event,
                                                    const godot::String &p_text) {
    // The qualified call runs this class's as_text even when the event's class overrides it, so
    // the result holds the modifiers alone.
    const godot::String modifiers = p_event.InputEventWithModifiers::as_text();
    return modifiers.is_empty() ? p_text : modifiers + godot::String("+") + p_text;
}

} // namespace engine
