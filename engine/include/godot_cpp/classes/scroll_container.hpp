#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Shows its children through its own rect, moved by the scroll position: each gets its minimum size, or the
// container's size along an axis where it expands. An axis whose scrolling is disabled needs the children's
// minimum. The layer has no scroll bars, so none takes room.
class ScrollContainer : public Container {
    GDCLASS(ScrollContainer, Container)

public:
    enum ScrollMode {
        SCROLL_MODE_DISABLED = 0,
        SCROLL_MODE_AUTO = 1,
        SCROLL_MODE_SHOW_ALWAYS = 2,
        SCROLL_MODE_SHOW_NEVER = 3,
    };

    ScrollContainer();
    ~ScrollContainer() override;

    Vector2 _get_minimum_size() const override;

    // Within what the children leave to scroll over, once they are laid out.
    void set_h_scroll(int32_t p_value);
    int32_t get_h_scroll() const;
    void set_v_scroll(int32_t p_value);
    int32_t get_v_scroll() const;
    void set_horizontal_scroll_mode(ScrollContainer::ScrollMode p_mode);
    ScrollContainer::ScrollMode get_horizontal_scroll_mode() const;
    void set_vertical_scroll_mode(ScrollContainer::ScrollMode p_mode);
    ScrollContainer::ScrollMode get_vertical_scroll_mode() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    int32_t scroll[2] = {0, 0};
    ScrollMode scroll_modes[2] = {SCROLL_MODE_AUTO, SCROLL_MODE_AUTO};

    void _set_scroll(int p_axis, int32_t p_value);
    void _set_scroll_mode(int p_axis, ScrollMode p_mode);
    void _resort();
};

} // namespace godot

VARIANT_ENUM_CAST(godot::ScrollContainer::ScrollMode);
