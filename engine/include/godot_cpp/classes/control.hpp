#pragma once

#include <godot_cpp/classes/canvas_item.hpp>
#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/global_constants_binds.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <map>

namespace godot {

// A UI element. The layer has no layout, themes or pointer input: a control is its visibility and focus, and keeps
// the layout values and font size overrides a scene stores without acting on them.
class Control : public CanvasItem {
    GDCLASS(Control, CanvasItem)

public:
    enum FocusMode {
        FOCUS_NONE = 0,
        FOCUS_CLICK = 1,
        FOCUS_ALL = 2,
    };

    static const int NOTIFICATION_RESIZED = 40;
    static const int NOTIFICATION_MOUSE_ENTER = 41;
    static const int NOTIFICATION_MOUSE_EXIT = 42;
    static const int NOTIFICATION_FOCUS_ENTER = 43;
    static const int NOTIFICATION_FOCUS_EXIT = 44;
    static const int NOTIFICATION_THEME_CHANGED = 45;
    static const int NOTIFICATION_SCROLL_BEGIN = 47;
    static const int NOTIFICATION_SCROLL_END = 48;
    static const int NOTIFICATION_LAYOUT_DIRECTION_CHANGED = 49;

    Control();
    ~Control() override;

    // Setting none takes the focus away from the control that has it.
    void set_focus_mode(Control::FocusMode p_mode);
    Control::FocusMode get_focus_mode() const;
    // Makes the control its viewport's focus owner; it must be in the tree and take focus.
    void grab_focus();
    void release_focus();
    bool has_focus() const;

    void set_offset(Side p_side, double p_offset);
    double get_offset(Side p_offset) const;

    void add_theme_font_size_override(const StringName &p_name, int32_t p_font_size);
    void remove_theme_font_size_override(const StringName &p_name);
    bool has_theme_font_size_override(const StringName &p_name) const;

protected:
    static void _bind_methods();
    void _notification(int p_what);
    // theme_override_font_sizes/<name>, as the editor stores an override.
    bool _set(const StringName &p_name, const Variant &p_value);
    bool _get(const StringName &p_name, Variant &r_ret) const;

private:
    FocusMode focus_mode = FOCUS_NONE;
    double offsets[4] = {0.0, 0.0, 0.0, 0.0};
    // How the editor lays the control out and the anchors preset it last chose; kept, not applied.
    int32_t layout_mode = 0;
    int32_t anchors_preset = -1;
    std::map<StringName, int32_t> font_size_overrides;

    void _set_layout_mode(int32_t p_mode);
    int32_t _get_layout_mode() const;
    void _set_anchors_layout_preset(int32_t p_preset);
    int32_t _get_anchors_layout_preset() const;
};

} // namespace godot
