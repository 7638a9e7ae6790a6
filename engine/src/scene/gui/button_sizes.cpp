/*
 * Measures a button's text and combines it with an icon and the style boxes, so that button
 * classes can compute their minimum sizes the same way.
 */
#include "scene/gui/button_sizes.h"

#include "scene/gui/default_theme.h"
#include "scene/gui/text_metrics.h"

#include <godot_cpp/classes/button.hpp>

#include <algorithm>

namespace engine {

godot::Vector2 ButtonSizes::text_size(const godot::Button &p_button, const godot::String &p_text) {
    if (p_text.is_empty()) {
        return godot::Vector2();
    }
    const int32_t font_size = p_button.get_theme_font_size("font_size");
    // Text that may be cut needs no width, but its line height still counts.
    const bool trims =
        p_button.get_clip_text() || p_button.get_text_overrun_behavior() != godot::TextServer::OVERRUN_NO_TRIMMING;
    return godot::Vector2(trims ? 0.0f : real_t(TextMetrics::line_width(p_text, font_size)),
                          real_t(TextMetrics::line_height(font_size)));
}

godot::Vector2 ButtonSizes::with_side_icon(const godot::Button &p_button, godot::Vector2 p_content,
                                           const godot::Vector2 &p_icon, bool p_always_separate) {
    // A negative separation counts as 0, and no icon width means no gap. Text of 40 by 20 with an
    // icon of 16 by 24 and a separation of 4 gives 60 by 24 before the style box.
    if ((p_always_separate || p_content.x > 0) && p_icon.x > 0) {
        p_content.x += real_t(std::max(0, p_button.get_theme_constant("h_separation")));
    }
    p_content.x += p_icon.x;
    p_content.y = std::max(p_content.y, p_icon.y);
    return p_content + DefaultTheme::largest_button_style_size(p_button);
}

} // namespace engine
