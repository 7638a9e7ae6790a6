/*
 * Lays its visible children out in one row or one column, as the vertical flag says. Setters only
 * queue a sort; the work is done in _resort when Container sends NOTIFICATION_SORT_CHILDREN. There
 * each child gets its minimum length, expanding children share what is left, and each resulting
 * rect goes to fit_child_in_rect. Once _fix_orientation has run, the "vertical" property is hidden
 * and set_vertical fails.
 */
#include <godot_cpp/classes/box_container.hpp>

#include "scene/gui/container_children.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <vector>

namespace godot {

BoxContainer::BoxContainer() = default;

BoxContainer::~BoxContainer() = default;

// Writes the flag directly, since set_vertical refuses as soon as fixed is set.
void BoxContainer::_fix_orientation(bool p_vertical) {
    vertical = p_vertical;
    fixed = true;
}

void BoxContainer::_notification(int p_what) {
    if (p_what == NOTIFICATION_SORT_CHILDREN) {
        _resort();
    }
}

void BoxContainer::_validate_property(PropertyInfo &p_property) const {
    engine::hide_fixed_orientation(fixed, p_property);
}

Vector2 BoxContainer::_get_minimum_size() const {
    return engine::line_minimum_size(engine::sortable_children(*this), vertical ? 1 : 0,
                                     get_theme_constant("separation"));
}

void BoxContainer::_resort() {
    struct Entry {
        Control *control;
        int minimum;
        bool stretches;
        int final_size;
    };
    const int axis = vertical ? 1 : 0;
    const int length = int(get_size()[axis]);
    const int separation = get_theme_constant("separation");
    std::vector<Entry> entries;
    int minimum_total = 0;
    int stretch_available = 0;
    double ratio_total = 0.0;
    for (Control *child : engine::sortable_children(*this)) {
        const int minimum = int(child->get_combined_minimum_size()[axis]);
        const int64_t flags = vertical ? child->get_v_size_flags() : child->get_h_size_flags();
        const bool stretches = (flags & SIZE_EXPAND) != 0;
        entries.push_back(Entry{child, minimum, stretches, minimum});
        minimum_total += minimum;
        if (stretches) {
            stretch_available += minimum;
            ratio_total += child->get_stretch_ratio();
        }
    }
    if (entries.empty()) {
        return;
    }
    // An expanding child's share covers its whole length, not just the extra, so the minimums of
    // those children join the spare. With length 100, separation 4 and minimums 10 and 20, the
    // second expanding, spare is 66 and the share 86: the children span 0 to 10 and 14 to 100.
    const int spare = std::max(0, length - int(entries.size() - 1) * separation - minimum_total);
    stretch_available += spare;
    // Expanding children share by ratio; one whose share is below its minimum keeps its minimum and the rest
    // share again without it.
    const bool any_stretches = ratio_total > 0.0;
    // A failed pass takes one child out and starts over, so sizes it already wrote are
    // overwritten. Minimums 70 and 10 with equal ratios in a length of 100: both would get 50, so
    // the first keeps 70 and the second ends with 30.
    while (ratio_total > 0.0) {
        bool refit = true;
        for (Entry &entry : entries) {
            if (!entry.stretches) {
                continue;
            }
            const int share = int(stretch_available * entry.control->get_stretch_ratio() / ratio_total);
            if (share < entry.minimum) {
                entry.stretches = false;
                ratio_total -= entry.control->get_stretch_ratio();
                stretch_available -= entry.minimum;
                entry.final_size = entry.minimum;
                refit = false;
                break;
            }
            entry.final_size = share;
        }
        if (refit) {
            break;
        }
    }
    int offset = 0;
    // Expanding children use up the spare length, so alignment counts only without them: a spare
    // of 66 starts a centred line at 33. The test was saved before the loop, which lowers
    // ratio_total.
    if (!any_stretches) {
        offset = alignment == ALIGNMENT_CENTER ? spare / 2 : alignment == ALIGNMENT_END ? spare : 0;
    }
    const Vector2 size = get_size();
    for (size_t i = 0; i < entries.size(); i++) {
        const Entry &entry = entries[i];
        if (i > 0) {
            offset += separation;
        }
        // The last expanding child takes what rounding left over.
        const int end = entry.stretches && i + 1 == entries.size() ? length : offset + entry.final_size;
        // The stretch to the full length applies when the last child in line still expands: three
        // equal shares of 100 are 33 each, and the third runs from 66 to 100.
        Rect2 rect;
        rect.position[axis] = real_t(offset);
        rect.size[axis] = real_t(end - offset);
        rect.size[1 - axis] = size[1 - axis];
        fit_child_in_rect(entry.control, rect);
        offset = end;
    }
}

void BoxContainer::set_alignment(BoxContainer::AlignmentMode p_alignment) {
    ERR_FAIL_INDEX(int(p_alignment), 3);
    alignment = p_alignment;
    // Alignment moves children but leaves the minimum size alone, so a sort is enough.
    queue_sort();
}

BoxContainer::AlignmentMode BoxContainer::get_alignment() const {
    return alignment;
}

void BoxContainer::set_vertical(bool p_vertical) {
    // Turning the line swaps the axes of the minimum size as well as the positions.
    if (engine::change_orientation(*this, fixed, p_vertical, vertical)) {
        update_minimum_size();
        queue_sort();
    }
}

bool BoxContainer::is_vertical() const {
    return vertical;
}

void BoxContainer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_alignment", "alignment"), &BoxContainer::set_alignment);
    ClassDB::bind_method(D_METHOD("get_alignment"), &BoxContainer::get_alignment);
    ClassDB::bind_method(D_METHOD("set_vertical", "vertical"), &BoxContainer::set_vertical);
    ClassDB::bind_method(D_METHOD("is_vertical"), &BoxContainer::is_vertical);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "alignment", PROPERTY_HINT_ENUM, "Begin,Center,End"), "set_alignment",
                 "get_alignment");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "vertical"), "set_vertical", "is_vertical");

    BIND_ENUM_CONSTANT(ALIGNMENT_BEGIN);
    BIND_ENUM_CONSTANT(ALIGNMENT_CENTER);
    BIND_ENUM_CONSTANT(ALIGNMENT_END);
}

} // namespace godot
