#pragma once

#include <godot_cpp/classes/canvas_item.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A UI element. The layer has no layout, themes or pointer input: a control is its visibility and focus.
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

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    FocusMode focus_mode = FOCUS_NONE;
};

} // namespace godot
