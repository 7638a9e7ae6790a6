/*
 * Makes sliders focusable and sizes them from the theme: the track sets the length, and the larger
 * of track and grabber sets the thickness.
 */
#include <godot_cpp/classes/slider.hpp>

#include "scene/gui/default_theme.h"

#include <algorithm>

namespace godot {

Slider::Slider() {
    set_focus_mode(FOCUS_ALL);
}

Slider::~Slider() = default;

Vector2 Slider::_get_minimum_size() const {
    const Vector2 track = engine::DefaultTheme::style_minimum_size(*this, "slider");
    const Vector2 grabber = engine::DefaultTheme::icon_size(*this, "grabber");
    return vertical ? Vector2(std::max(track.x, grabber.x), track.y) : Vector2(track.x, std::max(track.y, grabber.y));
}

} // namespace godot
