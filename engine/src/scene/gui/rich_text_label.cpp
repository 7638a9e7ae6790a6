/*
 * Holds a text with optional bracket tags and works out the minimum size of its label. With
 * fit_content on, _get_minimum_size measures the tag-free text from get_parsed_text; otherwise the
 * style alone counts. Text, tag switch, fit switch and wrap mode all feed that size, so their
 * setters ignore equal values and request a new size on a real change.
 */
#include <godot_cpp/classes/rich_text_label.hpp>

#include "scene/gui/default_theme.h"
#include "scene/gui/text_metrics.h"

#include <godot_cpp/core/error_macros.hpp>

namespace godot {

RichTextLabel::RichTextLabel() = default;

RichTextLabel::~RichTextLabel() = default;

void RichTextLabel::_notification(int p_what) {
    // Wrapped text needs more lines in a narrower label, so a new width can mean a new height.
    // Without wrapping or fitting, the width has no influence and the request is spared.
    if (p_what == NOTIFICATION_RESIZED && fit_content && autowrap_mode != TextServer::AUTOWRAP_OFF) {
        update_minimum_size();
    }
}

Vector2 RichTextLabel::_get_minimum_size() const {
    const Vector2 style = engine::DefaultTheme::style_minimum_size(*this, "normal");
    if (!fit_content) {
        return style;
    }
    const int32_t font_size = get_theme_font_size("normal_font_size");
    const Vector2 content = engine::TextMetrics::block_size(
        engine::TextMetrics::lines(get_parsed_text(), autowrap_mode, get_size().x, font_size), font_size,
        get_theme_constant("line_separation"));
    // With wrapping on, the content asks for a width of just 1, so the label can still be made
    // narrower and wrap again. Content of 180 by 40 and a style of 8 by 8 give 9 by 48 wrapped and
    // 188 by 48 unwrapped.
    return style + (autowrap_mode != TextServer::AUTOWRAP_OFF ? Vector2(1, content.y) : content);
}

// Copies the text between tags and drops the tags themselves, except that lb and rb turn into
// literal brackets: "[b]Hi[/b] [lb]x[rb]" becomes "Hi [x]".
String RichTextLabel::get_parsed_text() const {
    if (!use_bbcode) {
        return text;
    }
    String parsed;
    int64_t from = 0;
    while (from < text.length()) {
        const int64_t open = text.find("[", from);
        // A close of -1 covers both a missing opening and a missing closing bracket. Either way
        // the rest is copied unchanged, so "a [b" stays "a [b".
        const int64_t close = open < 0 ? -1 : text.find("]", open);
        if (close < 0) {
            parsed += text.substr(from);
            break;
        }
        parsed += text.substr(from, open - from);
        const String tag = text.substr(open + 1, close - open - 1);
        // The brackets go into parsed, which is never scanned, so they can't start a tag.
        if (tag == "lb") {
            parsed += "[";
        } else if (tag == "rb") {
            parsed += "]";
        }
        from = close + 1;
    }
    return parsed;
}

void RichTextLabel::set_text(const String &p_text) {
    if (text == p_text) {
        return;
    }
    text = p_text;
    update_minimum_size();
}

String RichTextLabel::get_text() const {
    return text;
}

void RichTextLabel::set_use_bbcode(bool p_enable) {
    if (use_bbcode == p_enable) {
        return;
    }
    use_bbcode = p_enable;
    update_minimum_size();
}

bool RichTextLabel::is_using_bbcode() const {
    return use_bbcode;
}

void RichTextLabel::set_fit_content(bool p_enabled) {
    if (fit_content == p_enabled) {
        return;
    }
    fit_content = p_enabled;
    update_minimum_size();
}

bool RichTextLabel::is_fit_content_enabled() const {
    return fit_content;
}

void RichTextLabel::set_autowrap_mode(TextServer::AutowrapMode p_autowrap_mode) {
    // Modes outside 0 to 3 report an error and change nothing.
    ERR_FAIL_INDEX(int(p_autowrap_mode), 4);
    if (autowrap_mode == p_autowrap_mode) {
        return;
    }
    autowrap_mode = p_autowrap_mode;
    update_minimum_size();
}

TextServer::AutowrapMode RichTextLabel::get_autowrap_mode() const {
    return autowrap_mode;
}

void RichTextLabel::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &RichTextLabel::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &RichTextLabel::get_text);
    ClassDB::bind_method(D_METHOD("set_use_bbcode", "enable"), &RichTextLabel::set_use_bbcode);
    ClassDB::bind_method(D_METHOD("is_using_bbcode"), &RichTextLabel::is_using_bbcode);
    ClassDB::bind_method(D_METHOD("set_fit_content", "enabled"), &RichTextLabel::set_fit_content);
    ClassDB::bind_method(D_METHOD("is_fit_content_enabled"), &RichTextLabel::is_fit_content_enabled);
    ClassDB::bind_method(D_METHOD("set_autowrap_mode", "autowrap_mode"), &RichTextLabel::set_autowrap_mode);
    ClassDB::bind_method(D_METHOD("get_autowrap_mode"), &RichTextLabel::get_autowrap_mode);
    ClassDB::bind_method(D_METHOD("get_parsed_text"), &RichTextLabel::get_parsed_text);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "bbcode_enabled"), "set_use_bbcode", "is_using_bbcode");
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text", PROPERTY_HINT_MULTILINE_TEXT), "set_text", "get_text");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "fit_content"), "set_fit_content", "is_fit_content_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "autowrap_mode", PROPERTY_HINT_ENUM, "Off,Arbitrary,Word,Word (Smart)"),
                 "set_autowrap_mode", "get_autowrap_mode");
}

} // namespace godot
