/*
 * Centres each visible child at its minimum size, either within the container or, with
 * use_top_left, around the container's origin.
 */
#include <godot_cpp/classes/center_container.hpp>

#include "scene/gui/container_children.h"

namespace godot {

CenterContainer::CenterContainer() = default;

CenterContainer::~CenterContainer() = default;

Vector2 CenterContainer::_get_minimum_size() const {
    if (use_top_left) {
        // Children centred on the origin do not depend on the container's size, so none is
        // demanded for them.
        return Vector2();
    }
    return engine::largest_child_minimum_size(*this);
}

void CenterContainer::_notification(int p_what) {
    if (p_what != NOTIFICATION_SORT_CHILDREN) {
        return;
    }
    for (Control *child : engine::sortable_children(*this)) {
        const Vector2 minimum = child->get_combined_minimum_size();
        // Floored to whole pixels: a child 21 wide lands at 39 in a width of 100, or at -11 around
        // the origin. The rect is exactly the minimum size, so the child's size flags have nothing
        // to fill or shrink.
        const Vector2 position = use_top_left ? (-minimum / 2.0f).floor() : ((get_size() - minimum) / 2.0f).floor();
        fit_child_in_rect(child, Rect2(position, minimum));
    }
}

void CenterContainer::set_use_top_left(bool p_enable) {
    if (use_top_left == p_enable) {
        return;
    }
    use_top_left = p_enable;
    update_minimum_size();
    queue_sort();
}

bool CenterContainer::is_using_top_left() const {
    return use_top_left;
}

void CenterContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_use_top_left", "enable"), &CenterContainer::set_use_top_left);
    ClassDB::bind_method(D_METHOD("is_using_top_left"), &CenterContainer::is_using_top_left);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "use_top_left"), "set_use_top_left", "is_using_top_left");
}

} // namespace godot
