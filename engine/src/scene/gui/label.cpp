/*
 * Holds a label's text and display settings and works out its minimum size from text metrics
 * instead of drawn glyphs. The text is split into lines by _lines, using the current width and
 * font size, and _get_minimum_size measures those lines and then relaxes the result for wrapping,
 * clipping or trimming. Setters whose value affects that size call update_minimum_size, and skip
 * it when nothing changed. With wrapping on, the height depends on the width, so a resize also
 * triggers a new minimum.
 */
#include <godot_cpp/classes/label.hpp>

#include "scene/gui/text_metrics.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

using engine::TextMetrics;

Label::Label() = default;

Label::~Label() = default;

void Label::_notification(int p_what) {
    // Wrapped lines depend on the width.
    if (p_what == NOTIFICATION_RESIZED && autowrap_mode != TextServer::AUTOWRAP_OFF) {
        // With wrapping off the minimum does not depend on the label's own size, so a resize can
        // skip this.
        update_minimum_size();
    }
}

int32_t Label::_font_size() const {
    return get_theme_font_size("font_size");
}

// Split afresh on each call, so the result follows the current text, width, wrap mode and font
// size, and there is no cache to invalidate. Callers that need the lines more than once should
// keep the result.
std::vector<String> Label::_lines() const {
    return TextMetrics::lines(text, autowrap_mode, get_size().x, _font_size());
}

Vector2 Label::_get_minimum_size() const {
    const int32_t font_size = _font_size();
    Vector2 size = TextMetrics::block_size(_lines(), font_size, get_theme_constant("line_spacing"));
    // An empty label still holds a line.
    size.y = std::max(size.y, real_t(TextMetrics::line_height(font_size)));
    // Text that may be cut off does not need room for its full extent, so clipping and any overrun
    // trimming both relax the minimum.
    const bool trims = clip_text || overrun_behavior != TextServer::OVERRUN_NO_TRIMMING;
    // A wrapping label asks for a width of 1 so that its container can make it narrower than its
    // present lines. The height stays that of the lines at the current width, unless the text may
    // be trimmed, when it drops to 1 as well.
    if (autowrap_mode != TextServer::AUTOWRAP_OFF) {
        return Vector2(1, trims ? 1 : size.y);
    }
    // Without wrapping, only the width can be given up: a clipped label still asks for the full
    // height of its lines.
    if (trims) {
        size.x = 1;
    }
    return size;
}

void Label::set_text(const String &p_text) {
    // Returning early avoids a needless layout pass when the same text is set repeatedly, for
    // example every frame.
    if (text == p_text) {
        return;
    }
    text = p_text;
    update_minimum_size();
}

String Label::get_text() const {
    return text;
}

void Label::set_horizontal_alignment(HorizontalAlignment p_alignment) {
    // Accepts 0 to 3, the four alignments named in the property hint; other values are reported
    // and the old alignment stays. Alignment moves text within the label without changing its
    // minimum size, so no update follows.
    ERR_FAIL_INDEX(int(p_alignment), 4);
    horizontal_alignment = p_alignment;
}

HorizontalAlignment Label::get_horizontal_alignment() const {
    return horizontal_alignment;
}

void Label::set_vertical_alignment(VerticalAlignment p_alignment) {
    ERR_FAIL_INDEX(int(p_alignment), 4);
    vertical_alignment = p_alignment;
}

VerticalAlignment Label::get_vertical_alignment() const {
    return vertical_alignment;
}

void Label::set_autowrap_mode(TextServer::AutowrapMode p_autowrap_mode) {
    // The range check comes before the comparison, so a bad value is reported and leaves the mode
    // as it was. Valid modes are 0 to 3, matching the property's enum hint.
    ERR_FAIL_INDEX(int(p_autowrap_mode), 4);
    if (autowrap_mode == p_autowrap_mode) {
        return;
    }
    autowrap_mode = p_autowrap_mode;
    update_minimum_size();
}

TextServer::AutowrapMode Label::get_autowrap_mode() const {
    return autowrap_mode;
}

void Label::set_clip_text(bool p_enable) {
    if (clip_text == p_enable) {
        return;
    }
    // Changes how the minimum is computed, not the text: clipping brings the minimum width down to
    // 1.
    clip_text = p_enable;
    update_minimum_size();
}

bool Label::is_clipping_text() const {
    return clip_text;
}

void Label::set_text_overrun_behavior(TextServer::OverrunBehavior p_overrun_behavior) {
    // Five behaviors, 0 to 4. Any but OVERRUN_NO_TRIMMING makes the label count as trimming in
    // _get_minimum_size.
    ERR_FAIL_INDEX(int(p_overrun_behavior), 5);
    if (overrun_behavior == p_overrun_behavior) {
        return;
    }
    overrun_behavior = p_overrun_behavior;
    update_minimum_size();
}

TextServer::OverrunBehavior Label::get_text_overrun_behavior() const {
    return overrun_behavior;
}

void Label::set_uppercase(bool p_uppercase) {
    uppercase = p_uppercase;
}

bool Label::is_uppercase() const {
    return uppercase;
}

// The line index is ignored because all lines share one font size and so one height.
int32_t Label::get_line_height(int32_t) const {
    return int32_t(TextMetrics::line_height(_font_size()));
}

// Counts lines after wrapping, so with autowrap on the result can change when the label is
// resized.
int32_t Label::get_line_count() const {
    return int32_t(_lines().size());
}

void Label::set_label_settings(const Ref<Resource> &p_settings) {
    label_settings = p_settings;
}

Ref<Resource> Label::get_label_settings() const {
    return label_settings;
}

void Label::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &Label::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &Label::get_text);
    ClassDB::bind_method(D_METHOD("set_label_settings", "settings"), &Label::set_label_settings);
    ClassDB::bind_method(D_METHOD("get_label_settings"), &Label::get_label_settings);
    ClassDB::bind_method(D_METHOD("set_horizontal_alignment", "alignment"), &Label::set_horizontal_alignment);
    ClassDB::bind_method(D_METHOD("get_horizontal_alignment"), &Label::get_horizontal_alignment);
    ClassDB::bind_method(D_METHOD("set_vertical_alignment", "alignment"), &Label::set_vertical_alignment);
    ClassDB::bind_method(D_METHOD("get_vertical_alignment"), &Label::get_vertical_alignment);
    ClassDB::bind_method(D_METHOD("set_autowrap_mode", "autowrap_mode"), &Label::set_autowrap_mode);
    ClassDB::bind_method(D_METHOD("get_autowrap_mode"), &Label::get_autowrap_mode);
    ClassDB::bind_method(D_METHOD("set_clip_text", "enable"), &Label::set_clip_text);
    ClassDB::bind_method(D_METHOD("is_clipping_text"), &Label::is_clipping_text);
    ClassDB::bind_method(D_METHOD("set_text_overrun_behavior", "overrun_behavior"), &Label::set_text_overrun_behavior);
    ClassDB::bind_method(D_METHOD("get_text_overrun_behavior"), &Label::get_text_overrun_behavior);
    ClassDB::bind_method(D_METHOD("set_uppercase", "enable"), &Label::set_uppercase);
    ClassDB::bind_method(D_METHOD("is_uppercase"), &Label::is_uppercase);
    // The default of -1 lets scripts call this without a line.
    ClassDB::bind_method(D_METHOD("get_line_height", "line"), &Label::get_line_height, DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("get_line_count"), &Label::get_line_count);

    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text", PROPERTY_HINT_MULTILINE_TEXT), "set_text", "get_text");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "label_settings", PROPERTY_HINT_RESOURCE_TYPE, "LabelSettings"),
                 "set_label_settings", "get_label_settings");
    // The names in an enum hint stand for 0, 1, 2 and so on, so their order must match the enum
    // values and their number the range check in the setter.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "horizontal_alignment", PROPERTY_HINT_ENUM, "Left,Center,Right,Fill"),
                 "set_horizontal_alignment", "get_horizontal_alignment");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "vertical_alignment", PROPERTY_HINT_ENUM, "Top,Center,Bottom,Fill"),
                 "set_vertical_alignment", "get_vertical_alignment");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "autowrap_mode", PROPERTY_HINT_ENUM, "Off,Arbitrary,Word,Word (Smart)"),
                 "set_autowrap_mode", "get_autowrap_mode");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "clip_text"), "set_clip_text", "is_clipping_text");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "text_overrun_behavior", PROPERTY_HINT_ENUM,
                              "Trim Nothing,Trim Characters,Trim Words,Ellipsis,Word Ellipsis"),
                 "set_text_overrun_behavior", "get_text_overrun_behavior");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "uppercase"), "set_uppercase", "is_uppercase");
}

} // namespace godot
