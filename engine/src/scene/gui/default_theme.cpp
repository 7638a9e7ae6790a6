/*
 * Answers theme size questions (constants, style box margins, icon sizes) from three fixed tables,
 * without a live theme. A query builds a (type, item) key, and find_item tries it on the type and
 * then on each parent class until one matches. The overloads that take a control use its class
 * name as the type and go through the same lookups, and the two "largest" helpers fold several of
 * those lookups into one size. The tables are built on first use and not changed afterwards, so
 * the order of calls does not matter.
 */
#include "scene/gui/default_theme.h"

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <map>
#include <utility>

namespace engine {

using godot::StringName;
using godot::Vector2;

namespace {

using ItemKey = std::pair<StringName, StringName>;

// Keyed by (type, item), so one item name can hold different values on different types, such as
// "separation" for boxes and splits.
template <class T> using ItemTable = std::map<ItemKey, T>;

// The table is a function-local static filled by a lambda that runs once, on the first call. This
// avoids building StringName keys during static initialisation of the program.
const ItemTable<int32_t> &constants() {
    static const ItemTable<int32_t> table = [] {
        ItemTable<int32_t> items;
        for (const char *box : {"BoxContainer", "HBoxContainer", "VBoxContainer"}) {
            items[{box, "separation"}] = 4;
        }
        items[{"GridContainer", "h_separation"}] = 4;
        items[{"GridContainer", "v_separation"}] = 4;
        for (const char *margin : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) {
            items[{"MarginContainer", margin}] = 0;
        }
        for (const char *split : {"SplitContainer", "HSplitContainer", "VSplitContainer"}) {
            items[{split, "separation"}] = 12;
            items[{split, "minimum_grab_thickness"}] = 6;
            items[{split, "autohide"}] = 1;
        }
        for (const char *button : {"Button", "CheckBox", "CheckButton", "OptionButton"}) {
            items[{button, "h_separation"}] = 4;
        }
        items[{"OptionButton", "arrow_margin"}] = 4;
        items[{"Label", "line_spacing"}] = 3;
        items[{"LineEdit", "minimum_character_width"}] = 4;
        items[{"LineEdit", "caret_width"}] = 1;
        items[{"TabContainer", "side_margin"}] = 8;
        items[{"TabContainer", "icon_separation"}] = 4;
        items[{"RichTextLabel", "line_separation"}] = 0;
        return items;
    }();
    return table;
}

const ItemTable<Vector2> &style_sizes() {
    // Each entry holds whole-axis totals: a margin of 4 on both sides is stored as 8, so callers
    // add it once.
    static const ItemTable<Vector2> table = [] {
        ItemTable<Vector2> items;
        // Buttons and line edits have 4 pixels of content margin on each side.
        for (const char *type : {"Button", "CheckBox", "CheckButton", "OptionButton"}) {
            for (const char *state : {"normal", "hover", "pressed", "disabled", "focus"}) {
                items[{type, state}] = Vector2(8, 8);
            }
        }
        items[{"LineEdit", "normal"}] = Vector2(8, 8);
        items[{"ProgressBar", "background"}] = Vector2(4, 4);
        items[{"ProgressBar", "fill"}] = Vector2(4, 4);
        // A slider's track has thickness only across its direction of travel, hence the zero on
        // the other axis.
        items[{"HSlider", "slider"}] = Vector2(0, 4);
        items[{"VSlider", "slider"}] = Vector2(4, 0);
        items[{"TabContainer", "tab_selected"}] = Vector2(20, 8);
        return items;
    }();
    return table;
}

const ItemTable<Vector2> &icon_sizes() {
    static const ItemTable<Vector2> table = [] {
        ItemTable<Vector2> items;
        for (const char *icon : {"checked", "unchecked", "radio_checked", "radio_unchecked"}) {
            items[{"CheckBox", icon}] = Vector2(16, 16);
        }
        items[{"CheckButton", "checked"}] = Vector2(42, 26);
        items[{"CheckButton", "unchecked"}] = Vector2(42, 26);
        items[{"OptionButton", "arrow"}] = Vector2(16, 16);
        items[{"HSlider", "grabber"}] = Vector2(16, 16);
        items[{"VSlider", "grabber"}] = Vector2(16, 16);
        return items;
    }();
    return table;
}

// The item of the type, else of the nearest class above it that has one.
template <class T> const T *find_item(const ItemTable<T> &p_table, StringName p_type, const StringName &p_name) {
    // Climbs until the parent name comes back empty, past the root class. A type derived from
    // Button without a "normal" style misses on its own name, then matches Button and gets (8, 8).
    while (!p_type.is_empty()) {
        const auto found = p_table.find({p_type, p_name});
        if (found != p_table.end()) {
            // The pointer refers into a static table that is const once built, so it stays valid
            // after the return.
            return &found->second;
        }
        p_type = godot::ClassDB::get_parent_class(p_type);
    }
    return nullptr;
}

StringName class_of(const godot::Control &p_control) {
    return StringName(p_control.get_class());
}

} // namespace

int32_t DefaultTheme::constant(const StringName &p_type, const StringName &p_name) {
    // A stored 0, such as MarginContainer's "margin_left", and a missing constant give the same
    // result, so callers cannot tell them apart.
    const int32_t *value = find_item(constants(), p_type, p_name);
    return value != nullptr ? *value : 0;
}

Vector2 DefaultTheme::style_minimum_size(const StringName &p_type, const StringName &p_style) {
    const Vector2 *value = find_item(style_sizes(), p_type, p_style);
    return value != nullptr ? *value : Vector2();
}

Vector2 DefaultTheme::icon_size(const StringName &p_type, const StringName &p_icon) {
    const Vector2 *value = find_item(icon_sizes(), p_type, p_icon);
    return value != nullptr ? *value : Vector2();
}

Vector2 DefaultTheme::style_minimum_size(const godot::Control &p_control, const StringName &p_style) {
    return style_minimum_size(class_of(p_control), p_style);
}

Vector2 DefaultTheme::icon_size(const godot::Control &p_control, const StringName &p_icon) {
    return icon_size(class_of(p_control), p_icon);
}

Vector2 DefaultTheme::largest_icon_size(const godot::Control &p_control, std::initializer_list<const char *> p_icons) {
    // Starting from zero means an empty list, or icons without an entry, gives a zero size rather
    // than an error.
    Vector2 largest;
    for (const char *icon : p_icons) {
        largest = largest.max(icon_size(p_control, icon));
    }
    return largest;
}

Vector2 DefaultTheme::largest_button_style_size(const godot::Control &p_control) {
    Vector2 largest;
    // For a Button the five states are all (8, 8), so the result is (8, 8). A state without an
    // entry counts as zero and cannot shrink the result.
    for (const char *state : {"normal", "hover", "pressed", "disabled", "focus"}) {
        largest = largest.max(style_minimum_size(p_control, state));
    }
    return largest;
}

} // namespace engine
