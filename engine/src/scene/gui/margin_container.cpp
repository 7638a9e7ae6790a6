#include <godot_cpp/classes/margin_container.hpp>

#include "scene/gui/container_children.h"

namespace godot {

namespace {

// Where the children go in a container of the given size.
Rect2 content_rect(const Control &p_container, const Vector2 &p_size) {
    const int left = p_container.get_theme_constant("margin_left");
    const int top = p_container.get_theme_constant("margin_top");
    const int right = p_container.get_theme_constant("margin_right");
    const int bottom = p_container.get_theme_constant("margin_bottom");
    return Rect2(real_t(left), real_t(top), p_size.x - real_t(left + right), p_size.y - real_t(top + bottom));
}

} // namespace

MarginContainer::MarginContainer() = default;

MarginContainer::~MarginContainer() = default;

Vector2 MarginContainer::_get_minimum_size() const {
    const Vector2 largest = engine::largest_child_minimum_size(*this);
    // The margins around no content: the content rect of a zero size is negative by their sums.
    return largest - content_rect(*this, Vector2()).size;
}

void MarginContainer::_notification(int p_what) {
    if (p_what != NOTIFICATION_SORT_CHILDREN) {
        return;
    }
    const Rect2 rect = content_rect(*this, get_size());
    for (Control *child : engine::sortable_children(*this)) {
        fit_child_in_rect(child, rect);
    }
}

} // namespace godot
