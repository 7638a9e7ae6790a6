/*
 * Keeps a button's text, icon and display options, and works out the room the button needs. The
 * minimum size is the text as ButtonSizes measures it plus the largest of the button's style
 * boxes. Setters whose value feeds that measure return early when nothing changes and otherwise
 * call update_minimum_size; the others just store their value. The icon takes no part in the size
 * computed here.
 */
#include <godot_cpp/classes/button.hpp>

#include "scene/gui/button_sizes.h"
#include "scene/gui/default_theme.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

Button::Button() = default;

Button::~Button() = default;

Vector2 Button::_get_minimum_size() const {
    return engine::ButtonSizes::text_size(*this, text) + engine::DefaultTheme::largest_button_style_size(*this);
}

void Button::set_text(const String &p_text) {
    if (text == p_text) {
        return;
    }
    text = p_text;
    // The text's width and height go into _get_minimum_size, so the layout has to hear of a new
    // text.
    update_minimum_size();
}

String Button::get_text() const {
    return text;
}

void Button::set_flat(bool p_enabled) {
    // Only stored: no new minimum size is asked for.
    flat = p_enabled;
}

bool Button::is_flat() const {
    return flat;
}

void Button::set_text_alignment(HorizontalAlignment p_alignment) {
    // Accepts 0 to 3, which includes the fill alignment, while the property's hint offers the
    // first three. Alignment moves the text inside the button and does not change the room it
    // needs.
    ERR_FAIL_INDEX(int(p_alignment), 4);
    text_alignment = p_alignment;
}

HorizontalAlignment Button::get_text_alignment() const {
    return text_alignment;
}

void Button::set_clip_text(bool p_enabled) {
    if (clip_text == p_enabled) {
        return;
    }
    clip_text = p_enabled;
    // A clipping button reports no text width, so switching this on lets it become narrower than
    // its text.
    update_minimum_size();
}

bool Button::get_clip_text() const {
    return clip_text;
}

void Button::set_text_overrun_behavior(TextServer::OverrunBehavior p_overrun_behavior) {
    ERR_FAIL_INDEX(int(p_overrun_behavior), 5);
    // Out of range values are refused before the comparison. Every mode but OVERRUN_NO_TRIMMING
    // drops the text's width from the minimum size, so going from one trimming mode to another
    // queues an update that finds nothing new.
    if (overrun_behavior == p_overrun_behavior) {
        return;
    }
    overrun_behavior = p_overrun_behavior;
    update_minimum_size();
}

TextServer::OverrunBehavior Button::get_text_overrun_behavior() const {
    return overrun_behavior;
}

void Button::set_expand_icon(bool p_enabled) {
    expand_icon = p_enabled;
}

bool Button::is_expand_icon() const {
    return expand_icon;
}

void Button::set_button_icon(const Ref<Resource> &p_icon) {
    // Takes a reference to any Resource; the Texture2D limit is only a hint on the property.
    icon = p_icon;
}

Ref<Resource> Button::get_button_icon() const {
    return icon;
}

void Button::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &Button::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &Button::get_text);
    ClassDB::bind_method(D_METHOD("set_button_icon", "texture"), &Button::set_button_icon);
    ClassDB::bind_method(D_METHOD("get_button_icon"), &Button::get_button_icon);
    ClassDB::bind_method(D_METHOD("set_flat", "enabled"), &Button::set_flat);
    ClassDB::bind_method(D_METHOD("is_flat"), &Button::is_flat);
    ClassDB::bind_method(D_METHOD("set_text_alignment", "alignment"), &Button::set_text_alignment);
    ClassDB::bind_method(D_METHOD("get_text_alignment"), &Button::get_text_alignment);
    ClassDB::bind_method(D_METHOD("set_text_overrun_behavior", "overrun_behavior"), &Button::set_text_overrun_behavior);
    ClassDB::bind_method(D_METHOD("get_text_overrun_behavior"), &Button::get_text_overrun_behavior);
    ClassDB::bind_method(D_METHOD("set_clip_text", "enabled"), &Button::set_clip_text);
    ClassDB::bind_method(D_METHOD("get_clip_text"), &Button::get_clip_text);
    ClassDB::bind_method(D_METHOD("set_expand_icon", "enabled"), &Button::set_expand_icon);
    ClassDB::bind_method(D_METHOD("is_expand_icon"), &Button::is_expand_icon);

    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text", PROPERTY_HINT_MULTILINE_TEXT), "set_text", "get_text");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "icon", PROPERTY_HINT_RESOURCE_TYPE, "Texture2D"), "set_button_icon",
                 "get_button_icon");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "flat"), "set_flat", "is_flat");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "alignment", PROPERTY_HINT_ENUM, "Left,Center,Right"), "set_text_alignment",
                 "get_text_alignment");
    // The hint's names count from 0, so their order has to follow the enum values that the setter
    // checks.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "text_overrun_behavior", PROPERTY_HINT_ENUM,
                              "Trim Nothing,Trim Characters,Trim Words,Ellipsis,Word Ellipsis"),
                 "set_text_overrun_behavior", "get_text_overrun_behavior");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "clip_text"), "set_clip_text", "get_clip_text");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "expand_icon"), "set_expand_icon", "is_expand_icon");
}

} // namespace godot
