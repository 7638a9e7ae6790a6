/*
 * Provides the layout helpers that container classes share, and the Container base that decides
 * when children are laid out. Child changes, resizing, theme changes and becoming visible lead to
 * queue_sort, which merges requests into one deferred _sort_children. That call sends
 * NOTIFICATION_SORT_CHILDREN, on which a subclass computes rects and passes them to
 * fit_child_in_rect. Controls report to their parent container through _child_control_added and
 * _child_control_removed, which tie the child's signals to the container.
 */
#include <godot_cpp/classes/container.hpp>

#include "scene/gui/container_children.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>

namespace engine {

std::vector<godot::Control *> sortable_children(const godot::Node &p_container) {
    std::vector<godot::Control *> children;
    for (int32_t i = 0; i < p_container.get_child_count(); i++) {
        godot::Control *child = godot::Object::cast_to<godot::Control>(p_container.get_child(i));
        // Tests the child's own visible flag, so a container hidden by an ancestor still counts
        // its children.
        if (child != nullptr && child->is_visible()) {
            children.push_back(child);
        }
    }
    return children;
}

godot::Vector2 line_minimum_size(const std::vector<godot::Control *> &p_children, int p_axis, int p_separation) {
    // Minimums of 10 by 20 and 30 by 15 in a row with separation 4 need 44 by 20. Without children
    // the separation must not count, as size minus one would go wrong.
    int along = p_children.empty() ? 0 : p_separation * int(p_children.size() - 1);
    int across = 0;
    for (const godot::Control *child : p_children) {
        const godot::Vector2 minimum = child->get_combined_minimum_size();
        along += int(minimum[p_axis]);
        across = std::max(across, int(minimum[1 - p_axis]));
    }
    godot::Vector2 size;
    size[p_axis] = real_t(along);
    size[1 - p_axis] = real_t(across);
    return size;
}

void hide_fixed_orientation(bool p_fixed, godot::PropertyInfo &r_property) {
    if (p_fixed && r_property.name == godot::StringName("vertical")) {
        r_property.usage = godot::PROPERTY_USAGE_NONE;
    }
}

bool change_orientation(const godot::Control &p_container, bool p_fixed, bool p_vertical, bool &r_vertical) {
    // On a fixed class this reports the error, leaves r_vertical alone and returns false, so the
    // caller skips its updates.
    ERR_FAIL_COND_V_MSG(p_fixed, false, "Can't change orientation of " + p_container.get_class() + ".");
    r_vertical = p_vertical;
    return true;
}

godot::Vector2 largest_child_minimum_size(const godot::Node &p_container) {
    godot::Vector2 largest;
    for (const godot::Control *child : sortable_children(p_container)) {
        largest = largest.max(child->get_combined_minimum_size());
    }
    return largest;
}

} // namespace engine

namespace godot {

Container::Container() = default;

Container::~Container() = default;

void Container::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
    case NOTIFICATION_RESIZED:
    case NOTIFICATION_THEME_CHANGED:
        queue_sort();
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        // Being hidden needs no layout; being shown again does.
        if (is_visible_in_tree()) {
            queue_sort();
        }
        break;
    default:
        break;
    }
}

void Container::queue_sort() {
    // Outside the tree the request is dropped, as entering the tree queues a sort anyway.
    if (!is_inside_tree() || pending_sort) {
        return;
    }
    pending_sort = true;
    callable_mp(this, &Container::_sort_children).call_deferred();
}

void Container::_sort_children() {
    // Cleared before the handlers run, so a change made during the sort can queue another one.
    pending_sort = false;
    if (!is_inside_tree()) {
        return;
    }
    // A handler may free the container; the sort ends there.
    const uint64_t id = get_instance_id();
    notification(NOTIFICATION_PRE_SORT_CHILDREN);
    if (ObjectDB::get_instance(id) != nullptr) {
        emit_signal("pre_sort_children");
    }
    if (ObjectDB::get_instance(id) != nullptr) {
        notification(NOTIFICATION_SORT_CHILDREN);
    }
    if (ObjectDB::get_instance(id) != nullptr) {
        emit_signal("sort_children");
    }
}

void Container::fit_child_in_rect(Control *p_child, const Rect2 &p_rect) {
    ERR_FAIL_NULL(p_child);
    ERR_FAIL_COND(p_child->get_parent() != this);
    const Vector2 minimum = p_child->get_combined_minimum_size();
    // Fill wins over the shrink flags. For a minimum of 40 in a width of 100, shrink end starts at
    // 60, shrink center at 30, and neither flag leaves it at the start.
    const int64_t flags[2] = {int64_t(p_child->get_h_size_flags()), int64_t(p_child->get_v_size_flags())};
    Rect2 rect = p_rect;
    for (int axis = 0; axis < 2; axis++) {
        if (flags[axis] & SIZE_FILL) {
            continue;
        }
        rect.size[axis] = minimum[axis];
        if (flags[axis] & SIZE_SHRINK_END) {
            rect.position[axis] += p_rect.size[axis] - minimum[axis];
        } else if (flags[axis] & SIZE_SHRINK_CENTER) {
            rect.position[axis] += Math::floor((p_rect.size[axis] - minimum[axis]) / 2);
        }
    }
    // Goes through the control's offsets; a rect below the child's minimum is grown there.
    p_child->_set_rect(rect);
    p_child->set_rotation(0);
    p_child->set_scale(Vector2(1, 1));
}

void Container::_child_minsize_changed() {
    // Updating its own minimum size first passes the change on to an outer container, which
    // listens for the same signal.
    update_minimum_size();
    queue_sort();
}

void Container::_child_control_added(Control *p_child) {
    // Size flags do not alter any minimum size, so they need only a new sort.
    p_child->connect("size_flags_changed", callable_mp(this, &Container::queue_sort));
    p_child->connect("minimum_size_changed", callable_mp(this, &Container::_child_minsize_changed));
    p_child->connect("visibility_changed", callable_mp(this, &Container::_child_minsize_changed));
    _child_minsize_changed();
}

void Container::_child_control_removed(Control *p_child) {
    // These have to mirror the connections made on adding, or a removed child would go on
    // triggering sorts here.
    p_child->disconnect("size_flags_changed", callable_mp(this, &Container::queue_sort));
    p_child->disconnect("minimum_size_changed", callable_mp(this, &Container::_child_minsize_changed));
    p_child->disconnect("visibility_changed", callable_mp(this, &Container::_child_minsize_changed));
    _child_minsize_changed();
}

void Container::_bind_methods() {
    ClassDB::bind_method(D_METHOD("queue_sort"), &Container::queue_sort);
    ClassDB::bind_method(D_METHOD("fit_child_in_rect", "child", "rect"), &Container::fit_child_in_rect);

    ADD_SIGNAL(MethodInfo("pre_sort_children"));
    ADD_SIGNAL(MethodInfo("sort_children"));

    BIND_CONSTANT(NOTIFICATION_PRE_SORT_CHILDREN);
    BIND_CONSTANT(NOTIFICATION_SORT_CHILDREN);
}

} // namespace godot
