/*
 * Works out how small a progress bar may get and stores two display settings, the fill direction
 * and whether the percentage is shown. Of the two, just the percentage switch enters the minimum
 * size, so its setter requests a new one while the fill direction is simply kept.
 */
#include <godot_cpp/classes/progress_bar.hpp>

#include "scene/gui/default_theme.h"
#include "scene/gui/text_metrics.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

ProgressBar::ProgressBar() = default;

ProgressBar::~ProgressBar() = default;

Vector2 ProgressBar::_get_minimum_size() const {
    const Vector2 background = engine::DefaultTheme::style_minimum_size(*this, "background");
    // The maximum is taken per component, so width and height may come from different styles.
    Vector2 size = background.max(engine::DefaultTheme::style_minimum_size(*this, "fill"));
    if (show_percentage) {
        const double line = engine::TextMetrics::line_height(get_theme_font_size("font_size"));
        size.y = std::max(size.y, background.y + real_t(line));
    } else {
        // Never nothing, or the bar would collapse.
        size = size.max(Vector2(1, 1));
    }
    return size;
}

void ProgressBar::set_fill_mode(int32_t p_mode) {
    // A mode outside 0 to 3 reports an error and leaves the old one in place.
    ERR_FAIL_INDEX(p_mode, 4);
    fill_mode = FillMode(p_mode);
}

int32_t ProgressBar::get_fill_mode() {
    return fill_mode;
}

void ProgressBar::set_show_percentage(bool p_visible) {
    if (show_percentage == p_visible) {
        return;
    }
    show_percentage = p_visible;
    update_minimum_size();
}

bool ProgressBar::is_percentage_shown() const {
    return show_percentage;
}

void ProgressBar::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_fill_mode", "mode"), &ProgressBar::set_fill_mode);
    ClassDB::bind_method(D_METHOD("get_fill_mode"), &ProgressBar::get_fill_mode);
    ClassDB::bind_method(D_METHOD("set_show_percentage", "visible"), &ProgressBar::set_show_percentage);
    ClassDB::bind_method(D_METHOD("is_percentage_shown"), &ProgressBar::is_percentage_shown);

    // The hint numbers its names from 0, so their order has to follow the FillMode values.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "fill_mode", PROPERTY_HINT_ENUM,
                              "Begin to End,End to Begin,Top to Bottom,Bottom to Top"),
                 "set_fill_mode", "get_fill_mode");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "show_percentage"), "set_show_percentage", "is_percentage_shown");

    BIND_ENUM_CONSTANT(FILL_BEGIN_TO_END);
    BIND_ENUM_CONSTANT(FILL_END_TO_BEGIN);
    BIND_ENUM_CONSTANT(FILL_TOP_TO_BOTTOM);
    BIND_ENUM_CONSTANT(FILL_BOTTOM_TO_TOP);
}

} // namespace godot
