/*
 * Lays out its first two sortable children along one axis with a separation between them. A sort
 * notification runs _resort, which derives a wished dividing position from the expand flags and
 * the split offset, then limits it by both children's minimum sizes. The minimum size and the
 * layout both take the gap from _separation, so they agree on it. Setters queue a sort, and those
 * that can alter the minimum size request that too.
 */
#include <godot_cpp/classes/split_container.hpp>

#include "scene/gui/container_children.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>
#include <vector>

namespace godot {

SplitContainer::SplitContainer() = default;

SplitContainer::~SplitContainer() = default;

// Sets the orientation directly and marks it as fixed, the flag that _validate_property and
// set_vertical pass on to the shared orientation helpers.
void SplitContainer::_fix_orientation(bool p_vertical) {
    vertical = p_vertical;
    fixed = true;
}

void SplitContainer::_validate_property(PropertyInfo &p_property) const {
    engine::hide_fixed_orientation(fixed, p_property);
}

void SplitContainer::_notification(int p_what) {
    if (p_what == NOTIFICATION_SORT_CHILDREN) {
        _resort();
    }
}

int SplitContainer::_separation() const {
    // A dragger that is merely hidden still keeps its gap; only the collapsed mode gives the room
    // to the children.
    return dragger_visibility == DRAGGER_HIDDEN_COLLAPSED ? 0 : get_theme_constant("separation");
}

// The first two children and the separation between them.
Vector2 SplitContainer::_get_minimum_size() const {
    std::vector<Control *> children = engine::sortable_children(*this);
    // Further children aren't placed by _resort, so they don't count here. Taking the smaller
    // number keeps resize from padding a shorter list with null pointers.
    children.resize(std::min<size_t>(children.size(), 2));
    return engine::line_minimum_size(children, vertical ? 1 : 0, _separation());
}

void SplitContainer::_resort() {
    const std::vector<Control *> children = engine::sortable_children(*this);
    if (children.empty()) {
        return;
    }
    const Vector2 size = get_size();
    // A lone child gets the whole area, with no gap and no offset.
    if (children.size() == 1) {
        fit_child_in_rect(children[0], Rect2(Vector2(), size));
        return;
    }
    Control *first = children[0];
    Control *second = children[1];
    const int axis = vertical ? 1 : 0;
    const int length = int(size[axis]);
    const int separation = _separation();
    const auto expands = [&](const Control *p_child) {
        return ((vertical ? p_child->get_v_size_flags() : p_child->get_h_size_flags()) & SIZE_EXPAND) != 0;
    };
    // Collapsing ignores the offset without erasing it, so the old split returns afterwards.
    const int offset = collapsed ? 0 : split_offset;
    // This stands when the first child doesn't expand: the offset alone is the wished position,
    // and an offset of 0 leaves the first child at its minimum.
    int wished = offset;
    if (expands(first) && expands(second)) {
        // The stretch ratios divide the length, with the gap centred on the border: length 400,
        // equal ratios, separation 12 and offset 30 give 200 - 6 + 30 = 224.
        const double ratio = first->get_stretch_ratio() / (first->get_stretch_ratio() + second->get_stretch_ratio());
        wished = int(length * ratio - separation / 2 + offset);
    } else if (expands(first)) {
        wished = length - separation + offset;
    }
    // Both children keep their minimums: with length 400, separation 12 and minimums of 80 and
    // 100, the position stays within 80 to 288.
    const int middle = CLAMP(wished, int(first->get_combined_minimum_size()[axis]),
                             length - separation - int(second->get_combined_minimum_size()[axis]));
    Rect2 first_rect(Vector2(), size);
    first_rect.size[axis] = real_t(middle);
    // Both rectangles start as the full area and change only along the split axis, so the children
    // fill the other one. A middle of 224 in a length of 400 with separation 12 puts the second
    // child at 236 with 164 left.
    Rect2 second_rect(Vector2(), size);
    second_rect.position[axis] = real_t(middle + separation);
    second_rect.size[axis] = real_t(length - middle - separation);
    fit_child_in_rect(first, first_rect);
    fit_child_in_rect(second, second_rect);
}

void SplitContainer::set_split_offset(int32_t p_offset) {
    if (split_offset == p_offset) {
        return;
    }
    split_offset = p_offset;
    queue_sort();
}

int32_t SplitContainer::get_split_offset() const {
    return split_offset;
}

void SplitContainer::set_collapsed(bool p_collapsed) {
    if (collapsed == p_collapsed) {
        return;
    }
    collapsed = p_collapsed;
    // Neither this flag nor the offset enters the minimum size, so a sort is enough.
    queue_sort();
}

bool SplitContainer::is_collapsed() const {
    return collapsed;
}

void SplitContainer::set_dragger_visibility(SplitContainer::DraggerVisibility p_mode) {
    ERR_FAIL_INDEX(int(p_mode), 3);
    dragger_visibility = p_mode;
    // The collapsed mode removes the separation, which is part of the minimum size.
    update_minimum_size();
    queue_sort();
}

SplitContainer::DraggerVisibility SplitContainer::get_dragger_visibility() const {
    return dragger_visibility;
}

void SplitContainer::set_vertical(bool p_vertical) {
    if (engine::change_orientation(*this, fixed, p_vertical, vertical)) {
        update_minimum_size();
        queue_sort();
    }
}

bool SplitContainer::is_vertical() const {
    return vertical;
}

void SplitContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_split_offset", "offset"), &SplitContainer::set_split_offset);
    ClassDB::bind_method(D_METHOD("get_split_offset"), &SplitContainer::get_split_offset);
    ClassDB::bind_method(D_METHOD("set_collapsed", "collapsed"), &SplitContainer::set_collapsed);
    ClassDB::bind_method(D_METHOD("is_collapsed"), &SplitContainer::is_collapsed);
    ClassDB::bind_method(D_METHOD("set_dragger_visibility", "mode"), &SplitContainer::set_dragger_visibility);
    ClassDB::bind_method(D_METHOD("get_dragger_visibility"), &SplitContainer::get_dragger_visibility);
    ClassDB::bind_method(D_METHOD("set_vertical", "vertical"), &SplitContainer::set_vertical);
    ClassDB::bind_method(D_METHOD("is_vertical"), &SplitContainer::is_vertical);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "split_offset"), "set_split_offset", "get_split_offset");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "collapsed"), "set_collapsed", "is_collapsed");
    // The order of these names has to match the DraggerVisibility values, counted from 0.
    ADD_PROPERTY(
        PropertyInfo(Variant::INT, "dragger_visibility", PROPERTY_HINT_ENUM, "Visible,Hidden,Hidden and Collapsed"),
        "set_dragger_visibility", "get_dragger_visibility");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "vertical"), "set_vertical", "is_vertical");

    BIND_ENUM_CONSTANT(DRAGGER_VISIBLE);
    BIND_ENUM_CONSTANT(DRAGGER_HIDDEN);
    BIND_ENUM_CONSTANT(DRAGGER_HIDDEN_COLLAPSED);
}

} // namespace godot
