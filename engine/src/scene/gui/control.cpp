/*
 * Gives controls keyboard focus, side offsets and font size overrides. The focus owner is kept by
 * the viewport, not here: the control asks the viewport to grab or release it and turns the focus
 * notifications that come back into signals. Leaving the tree or becoming hidden is reported to
 * the viewport as well. Font size overrides live in one map, reached either by the theme methods
 * or through _set and _get as dynamic properties.
 */
#include <godot_cpp/classes/control.hpp>

#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

Control::Control() = default;

Control::~Control() = default;

void Control::_notification(int p_what) {
    switch (p_what) {
    // Node clears its viewport pointer after this notification, so get_viewport() still gives the
    // one being left.
    case NOTIFICATION_EXIT_TREE:
        // Leaving takes the focus without telling, as in the engine.
        get_viewport()->_gui_remove_control(this);
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        // A control outside the tree also gets this notification when its visible flag changes,
        // and it has no viewport then, hence the null check.
        if (!is_visible_in_tree() && get_viewport() != nullptr) {
            get_viewport()->_gui_hide_control(this);
        }
        break;
    case NOTIFICATION_FOCUS_ENTER:
        emit_signal("focus_entered");
        break;
    case NOTIFICATION_FOCUS_EXIT:
        emit_signal("focus_exited");
        break;
    default:
        break;
    }
}

// Accepts the values 0 to 2. Focus is released before the mode changes to FOCUS_NONE, so the
// control does not go on holding a focus it may no longer take.
void Control::set_focus_mode(Control::FocusMode p_mode) {
    ERR_FAIL_INDEX(int(p_mode), 3);
    if (p_mode == FOCUS_NONE && has_focus()) {
        release_focus();
    }
    focus_mode = p_mode;
}

Control::FocusMode Control::get_focus_mode() const {
    return focus_mode;
}

// Outside the tree this is an error, as there is no viewport to ask; with FOCUS_NONE it warns and
// leaves the focus where it is.
void Control::grab_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    if (focus_mode == FOCUS_NONE) {
        WARN_PRINT("This control can't grab focus. Use set_focus_mode() to allow a control to get focus.");
        return;
    }
    get_viewport()->_gui_control_grab_focus(this);
}

// The viewport call names no control, so without the has_focus() check this could take the focus
// away from another one.
void Control::release_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    if (has_focus()) {
        get_viewport()->gui_release_focus();
    }
}

// The tree check comes first because get_viewport() is null outside the tree.
bool Control::has_focus() const {
    return is_inside_tree() && get_viewport()->gui_get_focus_owner() == this;
}

namespace {

// Serves both to recognize an override property and, by its length, to cut off the name.
const char *const FONT_SIZE_OVERRIDE_PREFIX = "theme_override_font_sizes/";

// The override's name in a theme_override_font_sizes/<name> property; empty for other properties.
StringName font_size_override_name(const StringName &p_property) {
    // The prefix has 26 characters, so "theme_override_font_sizes/font_size" gives "font_size".
    // The bare prefix leaves an empty name and thus counts as no override.
    const String property = p_property;
    return property.begins_with(FONT_SIZE_OVERRIDE_PREFIX)
               ? StringName(property.substr(String(FONT_SIZE_OVERRIDE_PREFIX).length()))
               : StringName();
}

} // namespace

void Control::set_offset(Side p_side, double p_offset) {
    ERR_FAIL_INDEX(int(p_side), 4);
    offsets[p_side] = p_offset;
}

// A side outside 0 to 3 reports an error and reads as 0.0.
double Control::get_offset(Side p_offset) const {
    ERR_FAIL_INDEX_V(int(p_offset), 4, 0.0);
    return offsets[p_offset];
}

// A second call with the same name replaces the size.
void Control::add_theme_font_size_override(const StringName &p_name, int32_t p_font_size) {
    font_size_overrides[p_name] = p_font_size;
}

void Control::remove_theme_font_size_override(const StringName &p_name) {
    font_size_overrides.erase(p_name);
}

bool Control::has_theme_font_size_override(const StringName &p_name) const {
    return font_size_overrides.count(p_name) != 0;
}

// Returns false for a property that is not a font size override, which tells the caller it was not
// handled here.
bool Control::_set(const StringName &p_name, const Variant &p_value) {
    const StringName name = font_size_override_name(p_name);
    if (name.is_empty()) {
        return false;
    }
    // A nil value takes the override away, as the inspector's revert does.
    if (p_value.get_type() == Variant::NIL) {
        remove_theme_font_size_override(name);
    } else {
        // A Variant holds integers as 64 bits, so the value is read at that width and then
        // narrowed to the map's 32.
        add_theme_font_size_override(name, int32_t(int64_t(p_value)));
    }
    return true;
}

bool Control::_get(const StringName &p_name, Variant &r_ret) const {
    const StringName name = font_size_override_name(p_name);
    // An empty name is mapped to end(), so a foreign property and an override that was not set
    // share the same false result.
    const auto found = name.is_empty() ? font_size_overrides.end() : font_size_overrides.find(name);
    if (found == font_size_overrides.end()) {
        return false;
    }
    r_ret = found->second;
    return true;
}

void Control::_set_layout_mode(int32_t p_mode) {
    layout_mode = p_mode;
}

int32_t Control::_get_layout_mode() const {
    return layout_mode;
}

void Control::_set_anchors_layout_preset(int32_t p_preset) {
    anchors_preset = p_preset;
}

int32_t Control::_get_anchors_layout_preset() const {
    return anchors_preset;
}

void Control::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_focus_mode", "mode"), &Control::set_focus_mode);
    ClassDB::bind_method(D_METHOD("get_focus_mode"), &Control::get_focus_mode);
    ClassDB::bind_method(D_METHOD("grab_focus"), &Control::grab_focus);
    ClassDB::bind_method(D_METHOD("release_focus"), &Control::release_focus);
    ClassDB::bind_method(D_METHOD("has_focus"), &Control::has_focus);

    ClassDB::bind_method(D_METHOD("set_offset", "side", "offset"), &Control::set_offset);
    ClassDB::bind_method(D_METHOD("get_offset", "offset"), &Control::get_offset);
    ClassDB::bind_method(D_METHOD("add_theme_font_size_override", "name", "font_size"),
                         &Control::add_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("remove_theme_font_size_override", "name"),
                         &Control::remove_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("has_theme_font_size_override", "name"), &Control::has_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("_set_layout_mode", "mode"), &Control::_set_layout_mode);
    ClassDB::bind_method(D_METHOD("_get_layout_mode"), &Control::_get_layout_mode);
    ClassDB::bind_method(D_METHOD("_set_anchors_layout_preset", "preset"), &Control::_set_anchors_layout_preset);
    ClassDB::bind_method(D_METHOD("_get_anchors_layout_preset"), &Control::_get_anchors_layout_preset);

    // Stored with the scene but not offered in the inspector, as the usage has no editor flag.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "layout_mode", PROPERTY_HINT_ENUM,
                              "Position,Anchors,Container,Uncontrolled",
                              PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL),
                 "_set_layout_mode", "_get_layout_mode");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "anchors_preset", PROPERTY_HINT_ENUM, "", PROPERTY_USAGE_STORAGE),
                 "_set_anchors_layout_preset", "_get_anchors_layout_preset");
    // The four offsets share one setter and getter; the side given last is passed to them as the
    // first argument.
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_left"), "set_offset", "get_offset", SIDE_LEFT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_top"), "set_offset", "get_offset", SIDE_TOP);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_right"), "set_offset", "get_offset", SIDE_RIGHT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_bottom"), "set_offset", "get_offset", SIDE_BOTTOM);
    // The labels stand for 0, 1 and 2 by position, so their order must follow the FocusMode
    // values.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "focus_mode", PROPERTY_HINT_ENUM, "None,Click,All"), "set_focus_mode",
                 "get_focus_mode");

    ADD_SIGNAL(MethodInfo("focus_entered"));
    ADD_SIGNAL(MethodInfo("focus_exited"));

    BIND_ENUM_CONSTANT(FOCUS_NONE);
    BIND_ENUM_CONSTANT(FOCUS_CLICK);
    BIND_ENUM_CONSTANT(FOCUS_ALL);
}

} // namespace godot
