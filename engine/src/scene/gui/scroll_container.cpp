/*
 * Places children at an origin shifted by the scroll position, so that content larger than the
 * container can be moved through it. Position and mode are stored per axis, index 0 for horizontal
 * and 1 for vertical, and their setters queue a sort. The sort notification then runs _resort,
 * which sizes the children, limits the position and places them.
 */
#include <godot_cpp/classes/scroll_container.hpp>

#include "scene/gui/container_children.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <vector>

namespace godot {

ScrollContainer::ScrollContainer() = default;

ScrollContainer::~ScrollContainer() = default;

void ScrollContainer::_notification(int p_what) {
    if (p_what == NOTIFICATION_SORT_CHILDREN) {
        _resort();
    }
}

Vector2 ScrollContainer::_get_minimum_size() const {
    const Vector2 largest = engine::largest_child_minimum_size(*this);
    Vector2 size;
    for (int axis = 0; axis < 2; axis++) {
        // Content can't be scrolled into view on a disabled axis, so the container must be large
        // enough for it there. Other axes stay at 0: a largest child of 300 by 500 with only
        // horizontal scrolling disabled gives 300 by 0.
        if (scroll_modes[axis] == SCROLL_MODE_DISABLED) {
            size[axis] = largest[axis];
        }
    }
    return size;
}

void ScrollContainer::_resort() {
    const Vector2 size = get_size();
    const std::vector<Control *> children = engine::sortable_children(*this);
    // Entry i belongs to children[i]. Placing needs a second pass because the origin depends on
    // the scroll limit, and that depends on the sizes of all the children.
    std::vector<Vector2> sizes;
    Vector2 content;
    for (const Control *child : children) {
        const Vector2 minimum = child->get_combined_minimum_size();
        const int64_t flags[2] = {int64_t(child->get_h_size_flags()), int64_t(child->get_v_size_flags())};
        Vector2 child_size = minimum;
        for (int axis = 0; axis < 2; axis++) {
            if (flags[axis] & SIZE_EXPAND) {
                // An expanding child fills the container but never drops below its minimum: in a
                // length of 200, a minimum of 120 gives 200 and one of 350 gives 350.
                child_size[axis] = std::max(size[axis], minimum[axis]);
            }
        }
        sizes.push_back(child_size);
        content = content.max(child_size);
    }
    // The scroll position stays within what there is to scroll over.
    for (int axis = 0; axis < 2; axis++) {
        // Content of 500 in a container of 200 leaves 300 to scroll, so a stored 400 becomes 300.
        // For content shorter than the container the inner maximum yields 0, which also keeps the
        // clamp's bounds in order.
        scroll[axis] = std::clamp(scroll[axis], 0, std::max(0, int32_t(content[axis] - size[axis])));
    }
    // Scrolling forward moves the content back: a position of 30 puts the children at -30. They
    // share this origin, so several children overlap.
    const Vector2 origin(-real_t(scroll[0]), -real_t(scroll[1]));
    for (size_t i = 0; i < children.size(); i++) {
        fit_child_in_rect(children[i], Rect2(origin, sizes[i]));
    }
}

void ScrollContainer::_set_scroll(int p_axis, int32_t p_value) {
    // Only the lower bound is applied here, because the upper one depends on child sizes that
    // _resort gathers. Until that sort runs, the getters can return a larger position than the
    // content allows.
    scroll[p_axis] = std::max(0, p_value);
    queue_sort();
}

void ScrollContainer::_set_scroll_mode(int p_axis, ScrollMode p_mode) {
    ERR_FAIL_INDEX(int(p_mode), 4);
    scroll_modes[p_axis] = p_mode;
    // The mode decides whether the children's size counts towards the minimum, so a new sort alone
    // wouldn't be enough.
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_h_scroll(int32_t p_value) {
    _set_scroll(0, p_value);
}

int32_t ScrollContainer::get_h_scroll() const {
    return scroll[0];
}

void ScrollContainer::set_v_scroll(int32_t p_value) {
    _set_scroll(1, p_value);
}

int32_t ScrollContainer::get_v_scroll() const {
    return scroll[1];
}

void ScrollContainer::set_horizontal_scroll_mode(ScrollContainer::ScrollMode p_mode) {
    _set_scroll_mode(0, p_mode);
}

ScrollContainer::ScrollMode ScrollContainer::get_horizontal_scroll_mode() const {
    return scroll_modes[0];
}

void ScrollContainer::set_vertical_scroll_mode(ScrollContainer::ScrollMode p_mode) {
    _set_scroll_mode(1, p_mode);
}

ScrollContainer::ScrollMode ScrollContainer::get_vertical_scroll_mode() const {
    return scroll_modes[1];
}

void ScrollContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_h_scroll", "value"), &ScrollContainer::set_h_scroll);
    ClassDB::bind_method(D_METHOD("get_h_scroll"), &ScrollContainer::get_h_scroll);
    ClassDB::bind_method(D_METHOD("set_v_scroll", "value"), &ScrollContainer::set_v_scroll);
    ClassDB::bind_method(D_METHOD("get_v_scroll"), &ScrollContainer::get_v_scroll);
    ClassDB::bind_method(D_METHOD("set_horizontal_scroll_mode", "enable"),
                         &ScrollContainer::set_horizontal_scroll_mode);
    ClassDB::bind_method(D_METHOD("get_horizontal_scroll_mode"), &ScrollContainer::get_horizontal_scroll_mode);
    ClassDB::bind_method(D_METHOD("set_vertical_scroll_mode", "enable"), &ScrollContainer::set_vertical_scroll_mode);
    ClassDB::bind_method(D_METHOD("get_vertical_scroll_mode"), &ScrollContainer::get_vertical_scroll_mode);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "scroll_horizontal"), "set_h_scroll", "get_h_scroll");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "scroll_vertical"), "set_v_scroll", "get_v_scroll");
    // The names are numbered from 0 and have to stay in the order of the ScrollMode values.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "horizontal_scroll_mode", PROPERTY_HINT_ENUM,
                              "Disabled,Auto,Always Show,Never Show"),
                 "set_horizontal_scroll_mode", "get_horizontal_scroll_mode");
    ADD_PROPERTY(
        PropertyInfo(Variant::INT, "vertical_scroll_mode", PROPERTY_HINT_ENUM, "Disabled,Auto,Always Show,Never Show"),
        "set_vertical_scroll_mode", "get_vertical_scroll_mode");

    BIND_ENUM_CONSTANT(SCROLL_MODE_DISABLED);
    BIND_ENUM_CONSTANT(SCROLL_MODE_AUTO);
    BIND_ENUM_CONSTANT(SCROLL_MODE_SHOW_ALWAYS);
    BIND_ENUM_CONSTANT(SCROLL_MODE_SHOW_NEVER);
}

} // namespace godot
