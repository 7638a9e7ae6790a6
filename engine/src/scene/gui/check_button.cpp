/*
 * A button that starts as a toggle with left-aligned text and reserves room for its larger state
 * icon.
 */
#include <godot_cpp/classes/check_button.hpp>

#include "scene/gui/button_sizes.h"
#include "scene/gui/default_theme.h"

namespace godot {

CheckButton::CheckButton() {
    set_toggle_mode(true);
    set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
}

CheckButton::~CheckButton() = default;

// The largest of its icons beside the text.
Vector2 CheckButton::_get_minimum_size() const {
    // Counting both icons keeps the size the same when toggled.
    return engine::ButtonSizes::with_side_icon(
        *this, engine::ButtonSizes::text_size(*this, get_text()),
        engine::DefaultTheme::largest_icon_size(*this, {"checked", "unchecked"}));
}

} // namespace godot
