/*
 * Computes where a control sits and tells others when that changes. Anchors and offsets, indexed
 * left, top, right, bottom, are the source; pos_cache and size_cache are derived from them, the
 * parent's area and the minimum size in _size_changed, which then passes the change down to child
 * controls. Minimum size changes are queued, compared with the last value and signalled upwards to
 * a parent container. Theme overrides are kept per control, by kind and name, and lookups fall
 * back to the default theme.
 */
#include <godot_cpp/classes/control.hpp>

#include "core/object/message_queue.h"
#include "core/object/object_access.h"
#include "scene/gui/default_theme.h"

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <cmath>

namespace godot {

namespace {

// The preset's value is the row number in the table below, so rows have to stay in enum order;
// PRESET_FULL_RECT has to remain the last value for the count to hold.
constexpr int PRESET_COUNT = Control::PRESET_FULL_RECT + 1;

// Each preset's anchors: left, top, right, bottom.
const double PRESET_ANCHORS[PRESET_COUNT][4] = {
    {0.0, 0.0, 0.0, 0.0}, // top left
    {1.0, 0.0, 1.0, 0.0}, // top right
    {0.0, 1.0, 0.0, 1.0}, // bottom left
    {1.0, 1.0, 1.0, 1.0}, // bottom right
    {0.0, 0.5, 0.0, 0.5}, // center left
    {0.5, 0.0, 0.5, 0.0}, // center top
    {1.0, 0.5, 1.0, 0.5}, // center right
    {0.5, 1.0, 0.5, 1.0}, // center bottom
    {0.5, 0.5, 0.5, 0.5}, // center
    {0.0, 0.0, 0.0, 1.0}, // left wide
    {0.0, 0.0, 1.0, 0.0}, // top wide
    {1.0, 0.0, 1.0, 1.0}, // right wide
    {0.0, 1.0, 1.0, 1.0}, // bottom wide
    {0.0, 0.5, 1.0, 0.5}, // vcenter wide
    {0.5, 0.0, 0.5, 1.0}, // hcenter wide
    {0.0, 0.0, 1.0, 1.0}, // full rect
};

const char *const THEME_OVERRIDE_PREFIX = "theme_override_";
// Built on the first call and then reused, so this name is not created during static
// initialization.
const StringName &constants_kind() {
    static const StringName kind("constants");
    return kind;
}
const StringName &font_sizes_kind() {
    static const StringName kind("font_sizes");
    return kind;
}

// What a theme_override_<kind>/<name> property names; false for other properties.
bool parse_theme_override(const StringName &p_property, StringName &r_kind, StringName &r_name) {
    // "theme_override_constants/separation" leaves "constants/separation", which splits at 9 into
    // the kind "constants" and the name "separation".
    const String property = p_property;
    if (!property.begins_with(THEME_OVERRIDE_PREFIX)) {
        return false;
    }
    const String rest = property.substr(String(THEME_OVERRIDE_PREFIX).length());
    const int64_t slash = rest.find("/");
    // Refuses a missing slash (-1), an empty kind (0) and an empty name after the slash.
    if (slash <= 0 || slash + 1 >= rest.length()) {
        return false;
    }
    const String kind = rest.substr(0, slash);
    // An unknown kind is not an override, so the caller can report the property as not its own.
    // The results are written only on a match.
    for (const char *known : {"constants", "font_sizes", "colors", "fonts", "icons", "styles"}) {
        if (kind == known) {
            r_kind = StringName(kind);
            r_name = StringName(rest.substr(slash + 1));
            return true;
        }
    }
    return false;
}

// Where both edges of an axis sit in a parent of size p_parent for the preset's anchors on that axis, for a
// control of size p_size, p_margin away from the edges it is anchored to.
void preset_edges(double p_begin_anchor, double p_end_anchor, double p_parent, double p_size, double p_margin,
                  double &r_begin, double &r_end) {
    // For a parent of 200, a size of 50 and a margin of 10: anchors 0 and 1 give 10 to 190, 0.5
    // gives 75 to 125, 1 gives 140 to 190, and 0 gives 10 to 60. The size is ignored when
    // stretched and the margin when centred. The stretched case is tested first, as its begin
    // anchor of 0 would otherwise fall to the last branch.
    if (p_begin_anchor == 0.0 && p_end_anchor == 1.0) {
        r_begin = p_margin;
        r_end = p_parent - p_margin;
    } else if (p_begin_anchor == 0.5) {
        r_begin = p_parent * 0.5 - p_size / 2.0;
        r_end = p_parent * 0.5 + p_size / 2.0;
    } else if (p_begin_anchor == 1.0) {
        r_begin = p_parent - p_size - p_margin;
        r_end = p_parent - p_margin;
    } else {
        r_begin = p_margin;
        r_end = p_margin + p_size;
    }
}

// A control pinned to one side grows away from it; centred and stretched axes grow both ways.
Control::GrowDirection preset_grow(double p_begin_anchor, double p_end_anchor) {
    if (p_begin_anchor == 0.0 && p_end_anchor == 0.0) {
        return Control::GROW_DIRECTION_END;
    }
    if (p_begin_anchor == 1.0 && p_end_anchor == 1.0) {
        return Control::GROW_DIRECTION_BEGIN;
    }
    return Control::GROW_DIRECTION_BOTH;
}

// A rect too small for the minimum size grows on the side its grow direction says.
void grow_to_minimum(real_t &r_position, real_t &r_size, real_t p_minimum, Control::GrowDirection p_grow) {
    // Position 100, size 20 and minimum 50 give a size of 50 at 70 when growing to the beginning,
    // at 85 both ways and at 100 to the end. A negative size from crossed edges is raised the same
    // way.
    if (p_minimum <= r_size) {
        return;
    }
    if (p_grow == Control::GROW_DIRECTION_BEGIN) {
        r_position += r_size - p_minimum;
    } else if (p_grow == Control::GROW_DIRECTION_BOTH) {
        r_position += 0.5f * (r_size - p_minimum);
    }
    r_size = p_minimum;
}

} // namespace

Control::Control() = default;

Control::~Control() = default;

Vector2 Control::_get_minimum_size() const {
    return Vector2();
}

void Control::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // Only a control without a canvas item above it is a root to the viewport; others are
        // reached through their parent.
        if (get_parent_item() == nullptr) {
            get_viewport()->_gui_add_root_control(this);
        }
        // Entering the tree gives the control its theme, as in the engine.
        notification(NOTIFICATION_THEME_CHANGED);
        break;
    case NOTIFICATION_POST_ENTER_TREE:
        _size_changed();
        break;
    case NOTIFICATION_EXIT_TREE:
        // Called without the root test made on entering, so it also runs for controls that had a
        // parent item.
        get_viewport()->_gui_remove_root_control(this);
        // Leaving takes the focus without telling, as in the engine.
        get_viewport()->_gui_remove_control(this);
        break;
    case NOTIFICATION_PARENTED:
        // The container connects itself to this control's signals here, which is how later changes
        // of size flags, minimum size or visibility reach it.
        if (Container *container = Object::cast_to<Container>(get_parent())) {
            container->_child_control_added(this);
        }
        break;
    case NOTIFICATION_UNPARENTED:
        // Depends on get_parent() still giving the old parent at this point; otherwise the
        // container's connections would stay.
        if (Container *container = Object::cast_to<Container>(get_parent())) {
            container->_child_control_removed(this);
        }
        break;
    case NOTIFICATION_MOVED_IN_PARENT:
        // Child order is layout order, but it does not change the minimum size, so a sort is
        // enough.
        if (Container *container = Object::cast_to<Container>(get_parent())) {
            container->queue_sort();
        }
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        if (!is_visible_in_tree()) {
            // Visibility can change outside the tree, where there is no viewport to tell.
            if (get_viewport() != nullptr) {
                get_viewport()->_gui_hide_control(this);
            }
        } else {
            // update_minimum_size ignores requests while the control is hidden, so whatever
            // changed meanwhile is caught up here, at once rather than through the queue.
            _update_minimum_size();
            _size_changed();
        }
        break;
    case NOTIFICATION_THEME_CHANGED:
        // Theme constants and font sizes feed minimum sizes, so a theme change has to lead to a
        // new measure and a new rect.
        emit_signal("theme_changed");
        update_minimum_size();
        _size_changed();
        break;
    case NOTIFICATION_RESIZED:
        emit_signal("resized");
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

void Control::set_focus_mode(Control::FocusMode p_mode) {
    ERR_FAIL_INDEX(int(p_mode), 3);
    // Focus is given up before the mode changes, so a control with FOCUS_NONE is not left as the
    // focus owner.
    if (p_mode == FOCUS_NONE && has_focus()) {
        release_focus();
    }
    focus_mode = p_mode;
}

Control::FocusMode Control::get_focus_mode() const {
    return focus_mode;
}

void Control::grab_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    // A control that takes no focus gets a warning, not an error, and the present owner keeps the
    // focus.
    if (focus_mode == FOCUS_NONE) {
        WARN_PRINT("This control can't grab focus. Use set_focus_mode() to allow a control to get focus.");
        return;
    }
    get_viewport()->_gui_control_grab_focus(this);
}

void Control::release_focus() {
    ERR_FAIL_COND(!is_inside_tree());
    // Checked first, as the viewport's call drops the focus whoever holds it.
    if (has_focus()) {
        get_viewport()->gui_release_focus();
    }
}

bool Control::has_focus() const {
    return is_inside_tree() && get_viewport()->gui_get_focus_owner() == this;
}

// Anchors and offsets.

void Control::set_anchors_preset(Control::LayoutPreset p_preset, bool p_keep_offsets) {
    ERR_FAIL_INDEX(int(p_preset), PRESET_COUNT);
    // Sides are set one at a time, left and top before right and bottom. Unless offsets are kept,
    // set_anchor rewrites them so that the edges stay in place and the control does not move.
    for (int side = 0; side < 4; side++) {
        set_anchor(Side(side), PRESET_ANCHORS[p_preset][side], p_keep_offsets);
    }
}

void Control::set_offsets_preset(Control::LayoutPreset p_preset, Control::LayoutPresetMode p_resize_mode,
                                 int32_t p_margin) {
    ERR_FAIL_INDEX(int(p_preset), PRESET_COUNT);
    ERR_FAIL_INDEX(int(p_resize_mode), 4);
    const Vector2 minimum = get_combined_minimum_size();
    // Starts from the present size and replaces axes by the minimum: both for MINSIZE, the width
    // for KEEP_HEIGHT, the height for KEEP_WIDTH, none for KEEP_SIZE.
    Vector2 new_size = size_cache;
    if (p_resize_mode == PRESET_MODE_MINSIZE || p_resize_mode == PRESET_MODE_KEEP_HEIGHT) {
        new_size.x = minimum.x;
    }
    if (p_resize_mode == PRESET_MODE_MINSIZE || p_resize_mode == PRESET_MODE_KEEP_WIDTH) {
        new_size.y = minimum.y;
    }
    const Rect2 parent = _get_parent_anchorable_rect();
    const double *preset = PRESET_ANCHORS[p_preset];
    for (int axis = 0; axis < 2; axis++) {
        double begin = 0.0;
        double end = 0.0;
        preset_edges(preset[axis], preset[axis + 2], parent.size[axis], new_size[axis], p_margin, begin, end);
        // An offset is the distance from its anchor, so the anchors held now are subtracted, not
        // the preset's. In a parent of 200 with right-hand anchors of 1, edges at 140 and 190
        // become offsets -60 and -10.
        offsets[axis] = parent.position[axis] + begin - anchors[axis] * parent.size[axis];
        offsets[axis + 2] = parent.position[axis] + end - anchors[axis + 2] * parent.size[axis];
    }
    _size_changed();
}

void Control::set_anchors_and_offsets_preset(Control::LayoutPreset p_preset, Control::LayoutPresetMode p_resize_mode,
                                             int32_t p_margin) {
    // The anchors go first because the offsets are computed against them.
    set_anchors_preset(p_preset);
    set_offsets_preset(p_preset, p_resize_mode, p_margin);
}

void Control::set_anchor(Side p_side, double p_anchor, bool p_keep_offset, bool p_push_opposite_anchor) {
    ERR_FAIL_INDEX(int(p_side), 4);
    // Outside the tree, or under a canvas item that is no Control, the area is empty and the range
    // is 0. The offsets then come out unchanged whatever p_keep_offset says, so anchors set before
    // entering the tree do not disturb them.
    const Rect2 parent = _get_parent_anchorable_rect();
    const double range = (p_side == SIDE_LEFT || p_side == SIDE_RIGHT) ? parent.size.x : parent.size.y;
    // Pairs left with right (0 and 2) and top with bottom (1 and 3).
    const int opposite = (p_side + 2) % 4;
    // Both edges are measured before any anchor changes, as the old anchor is needed to find where
    // they are.
    const double position = offsets[p_side] + anchors[p_side] * range;
    const double opposite_position = offsets[opposite] + anchors[opposite] * range;
    anchors[p_side] = p_anchor;
    // A begin anchor past its end anchor (or the other way round) moves one of them to meet the other.
    const bool begin_side = p_side == SIDE_LEFT || p_side == SIDE_TOP;
    // Keeps begin at or before end. With the right anchor at 0.5, a left anchor of 0.8 moves the
    // right one to 0.8 when pushing and is itself cut to 0.5 when not.
    if ((begin_side && anchors[p_side] > anchors[opposite]) || (!begin_side && anchors[p_side] < anchors[opposite])) {
        if (p_push_opposite_anchor) {
            anchors[opposite] = anchors[p_side];
        } else {
            anchors[p_side] = anchors[opposite];
        }
    }
    if (!p_keep_offset) {
        // Uses the anchor after the check above, which may differ from the one asked for. In a
        // range of 200, an edge at 30 whose anchor goes from 0 to 0.5 gets the offset -70. A
        // pushed opposite edge is held in place the same way.
        offsets[p_side] = position - anchors[p_side] * range;
        if (p_push_opposite_anchor) {
            offsets[opposite] = opposite_position - anchors[opposite] * range;
        }
    }
    // Outside the tree the parent area is unknown; the rect is computed once the control enters.
    if (is_inside_tree()) {
        _size_changed();
    }
}

double Control::get_anchor(Side p_side) const {
    ERR_FAIL_INDEX_V(int(p_side), 4, 0.0);
    return anchors[p_side];
}

void Control::set_offset(Side p_side, double p_offset) {
    ERR_FAIL_INDEX(int(p_side), 4);
    // An unchanged offset ends here, without a new layout pass.
    if (offsets[p_side] == p_offset) {
        return;
    }
    offsets[p_side] = p_offset;
    _size_changed();
}

double Control::get_offset(Side p_offset) const {
    ERR_FAIL_INDEX_V(int(p_offset), 4, 0.0);
    return offsets[p_offset];
}

void Control::set_anchor_and_offset(Side p_side, double p_anchor, double p_offset, bool p_push_opposite_anchor) {
    // The anchor goes first: set_anchor rewrites the offset to hold the edge in place, and would
    // overwrite p_offset if called second.
    set_anchor(p_side, p_anchor, false, p_push_opposite_anchor);
    set_offset(p_side, p_offset);
}

void Control::set_begin(const Vector2 &p_position) {
    // Both offsets are written before the single update, so handlers do not see a half-moved
    // control. The end offsets stay, so this resizes the control as well as moving its top left.
    offsets[SIDE_LEFT] = p_position.x;
    offsets[SIDE_TOP] = p_position.y;
    _size_changed();
}

Vector2 Control::get_begin() const {
    return Vector2(real_t(offsets[SIDE_LEFT]), real_t(offsets[SIDE_TOP]));
}

void Control::set_end(const Vector2 &p_position) {
    // The counterpart of set_begin: the right and bottom offsets change and the top left edges
    // keep theirs.
    offsets[SIDE_RIGHT] = p_position.x;
    offsets[SIDE_BOTTOM] = p_position.y;
    _size_changed();
}

Vector2 Control::get_end() const {
    return Vector2(real_t(offsets[SIDE_RIGHT]), real_t(offsets[SIDE_BOTTOM]));
}

void Control::set_h_grow_direction(Control::GrowDirection p_direction) {
    ERR_FAIL_INDEX(int(p_direction), 3);
    if (h_grow == p_direction) {
        return;
    }
    h_grow = p_direction;
    // The direction matters when the minimum size exceeds the rect the anchors give, so the rect
    // is derived again.
    _size_changed();
}

Control::GrowDirection Control::get_h_grow_direction() const {
    return h_grow;
}

void Control::set_v_grow_direction(Control::GrowDirection p_direction) {
    ERR_FAIL_INDEX(int(p_direction), 3);
    if (v_grow == p_direction) {
        return;
    }
    v_grow = p_direction;
    _size_changed();
}

Control::GrowDirection Control::get_v_grow_direction() const {
    return v_grow;
}

void Control::set_grow_direction_preset(Control::LayoutPreset p_preset) {
    ERR_FAIL_INDEX(int(p_preset), PRESET_COUNT);
    // Each axis is judged on its own: the top right preset grows to the beginning horizontally and
    // to the end vertically, a full rect both ways.
    const double *preset = PRESET_ANCHORS[p_preset];
    set_h_grow_direction(preset_grow(preset[SIDE_LEFT], preset[SIDE_RIGHT]));
    set_v_grow_direction(preset_grow(preset[SIDE_TOP], preset[SIDE_BOTTOM]));
}

// The rect.

Rect2 Control::_get_parent_anchorable_rect() const {
    // An empty area makes anchors count for nothing, so offsets alone give the rect. That holds
    // outside the tree and under a canvas item that is no Control. Below a Control the area is its
    // size, measured from its own origin, and without a parent item it is the viewport's visible
    // rect.
    if (!is_inside_tree()) {
        return Rect2();
    }
    if (const CanvasItem *parent = get_parent_item()) {
        const Control *control = Object::cast_to<Control>(parent);
        return control != nullptr ? Rect2(Vector2(), control->get_size()) : Rect2();
    }
    return get_viewport()->get_visible_rect();
}

// Derives the rect from anchors and offsets, which it does not change. In a parent 200 wide,
// anchors 0.5 and 1 with offsets 10 and -20 give 110 to 180. A minimum of 100 growing to the end
// makes the width 100 at 110; when the minimum falls again, the next call returns to 70.
void Control::_size_changed() {
    const Rect2 parent = _get_parent_anchorable_rect();
    Vector2 begin;
    Vector2 end;
    for (int axis = 0; axis < 2; axis++) {
        begin[axis] = real_t(offsets[axis] + anchors[axis] * parent.size[axis]);
        end[axis] = real_t(offsets[axis + 2] + anchors[axis + 2] * parent.size[axis]);
    }
    Vector2 new_position = begin;
    Vector2 new_size = end - begin;
    const Vector2 minimum = get_combined_minimum_size();
    grow_to_minimum(new_position.x, new_size.x, minimum.x, h_grow);
    grow_to_minimum(new_position.y, new_size.y, minimum.y, v_grow);
    const bool position_changed = new_position != pos_cache;
    const bool size_changed = new_size != size_cache;
    // Stored before anyone is told, so handlers and child controls read the new rect.
    pos_cache = new_position;
    size_cache = new_size;
    // Outside the tree the caches are updated silently. An unchanged rect stops here too, which
    // keeps updates from travelling on through child controls that did not move.
    if (!is_inside_tree() || (!position_changed && !size_changed)) {
        return;
    }
    // Handlers may free the control; what is left of the update stops there.
    const uint64_t id = get_instance_id();
    // A mere move does not count as a resize, so containers are not sorted again for it.
    if (size_changed) {
        notification(NOTIFICATION_RESIZED);
    }
    if (ObjectDB::get_instance(id) != nullptr) {
        emit_signal("item_rect_changed");
    }
    // The controls anchored to this one follow, in child order; the engine connects them to item_rect_changed.
    for (int32_t i = 0; ObjectDB::get_instance(id) != nullptr && i < get_child_count(); i++) {
        // A child's handlers may remove nodes or free this control, so the loop asks for both the
        // instance and the child count each time round. Children that are no Control are passed
        // over.
        if (Control *child = Object::cast_to<Control>(get_child(i))) {
            child->_size_changed();
        }
    }
}

// The reverse of _size_changed: it finds the offsets that give p_rect with the present anchors. In
// a parent 200 wide with anchors 0.5 and 1, a rect from 110 to 180 gives 10 and -20.
void Control::_compute_offsets(const Rect2 &p_rect) {
    const Vector2 parent = _get_parent_anchorable_rect().size;
    for (int axis = 0; axis < 2; axis++) {
        offsets[axis] = p_rect.position[axis] - anchors[axis] * parent[axis];
        offsets[axis + 2] = p_rect.position[axis] + p_rect.size[axis] - anchors[axis + 2] * parent[axis];
    }
}

void Control::_compute_anchors(const Rect2 &p_rect) {
    const Vector2 parent = _get_parent_anchorable_rect().size;
    // The area is a divisor below. On failure the anchors stay as they were, which is also the
    // outcome outside the tree, where the area is empty.
    ERR_FAIL_COND_MSG(parent.x == 0.0f || parent.y == 0.0f,
                      "Can't keep the offsets of a control whose parent area has no size.");
    for (int axis = 0; axis < 2; axis++) {
        // An edge at 110 with an offset of 10 in a parent of 200 gives an anchor of 0.5. The
        // results are not limited to 0 to 1, so a rect outside the parent gives anchors beyond
        // that range.
        anchors[axis] = (p_rect.position[axis] - offsets[axis]) / parent[axis];
        anchors[axis + 2] = (p_rect.position[axis] + p_rect.size[axis] - offsets[axis + 2]) / parent[axis];
    }
}

void Control::_place(const Rect2 &p_rect, bool p_keep_offsets) {
    // Either the anchors or the offsets absorb the new rect; the other set is left as it is. The
    // caches are then derived as for any other change, so the minimum size still applies.
    if (p_keep_offsets) {
        _compute_anchors(p_rect);
    } else {
        _compute_offsets(p_rect);
    }
    _size_changed();
}

void Control::_set_rect(const Rect2 &p_rect) {
    // The entry containers use from fit_child_in_rect: it keeps the child's anchors and moves its
    // offsets.
    _place(p_rect, false);
}

void Control::set_position(const Vector2 &p_position, bool p_keep_offsets) {
    // Passes on the present size, including any growth to the minimum, so the offsets then record
    // that grown size.
    _place(Rect2(p_position, size_cache), p_keep_offsets);
}

Vector2 Control::get_position() const {
    return pos_cache;
}

void Control::set_size(const Vector2 &p_size, bool p_keep_offsets) {
    // Raised to the minimum beforehand. Left to _size_changed, a control growing to the beginning
    // or both ways would shift its position when asked for too small a size.
    _place(Rect2(pos_cache, p_size.max(get_combined_minimum_size())), p_keep_offsets);
}

Vector2 Control::get_size() const {
    return size_cache;
}

void Control::reset_size() {
    // Asking for nothing yields the combined minimum size, as set_size raises it to that.
    set_size(Vector2());
}

void Control::set_global_position(const Vector2 &p_position, bool p_keep_offsets) {
    const CanvasItem *parent = get_parent_item();
    // Positions are relative to the parent item, so its global transform is undone first. Under a
    // parent at (100, 50) without rotation or scale, the global point (130, 60) becomes (30, 10).
    const Transform2D to_parent = parent != nullptr ? parent->get_global_transform().affine_inverse() : Transform2D();
    set_position(to_parent.xform(p_position), p_keep_offsets);
}

Vector2 Control::get_global_position() const {
    // The transform's origin includes the effect of the pivot, so for a rotated or scaled control
    // it can differ from its position mapped through the parent.
    return get_global_transform().get_origin();
}

Rect2 Control::get_rect() const {
    const Transform2D transform = get_transform();
    // The size is scaled but not turned: for a rotated control this is not the box around its
    // corners.
    return Rect2(transform.get_origin(), transform.get_scale() * size_cache);
}

Rect2 Control::get_global_rect() const {
    const Transform2D transform = get_global_transform();
    return Rect2(transform.get_origin(), transform.get_scale() * size_cache);
}

Vector2 Control::get_parent_area_size() const {
    return _get_parent_anchorable_rect().size;
}

Control *Control::get_parent_control() const {
    // Looks at the direct parent only and gives null when that is not a Control.
    return Object::cast_to<Control>(get_parent());
}

// Rotation and scale turn the control about its pivot.
Transform2D Control::_get_local_transform() const {
    const real_t cosine = real_t(std::cos(rotation));
    const real_t sine = real_t(std::sin(rotation));
    Transform2D transform(Vector2(cosine, sine) * scale.x, Vector2(-sine, cosine) * scale.y, Vector2());
    // Places the origin so that the pivot point stays where it is without rotation and scale. At
    // position 10 with pivot 50 and scale 2, the origin is -40, and the pivot lands on -40 + 100 =
    // 60, the same as 10 + 50.
    transform.set_origin(pos_cache + pivot_offset - transform.basis_xform(pivot_offset));
    return transform;
}

void Control::set_rotation(double p_radians) {
    if (rotation == p_radians) {
        return;
    }
    // Rotation takes no part in anchors, sizes or minimum sizes, so there is no layout pass, just
    // the signal that the drawn rect has changed.
    rotation = p_radians;
    if (is_inside_tree()) {
        emit_signal("item_rect_changed");
    }
}

double Control::get_rotation() const {
    return rotation;
}

void Control::set_rotation_degrees(double p_degrees) {
    // Radians are the stored form; going through set_rotation keeps its check and signal.
    set_rotation(Math::deg_to_rad(p_degrees));
}

double Control::get_rotation_degrees() const {
    return Math::rad_to_deg(rotation);
}

void Control::set_scale(const Vector2 &p_scale) {
    if (scale == p_scale) {
        return;
    }
    // Like rotation, this affects the transform and not the laid out size, which stays in
    // size_cache unscaled.
    scale = p_scale;
    if (is_inside_tree()) {
        emit_signal("item_rect_changed");
    }
}

Vector2 Control::get_scale() const {
    return scale;
}

void Control::set_pivot_offset(const Vector2 &p_pivot_offset) {
    // Takes effect the next time the local transform is computed; no signal is sent.
    pivot_offset = p_pivot_offset;
}

Vector2 Control::get_pivot_offset() const {
    return pivot_offset;
}

// Minimum sizes.

void Control::set_custom_minimum_size(const Vector2 &p_size) {
    if (custom_minimum_size == p_size) {
        return;
    }
    custom_minimum_size = p_size;
    // The custom size works as a lower bound beside the control's own minimum, so a change can
    // alter the combined size or leave it as it was; the queued update finds out which.
    update_minimum_size();
}

Vector2 Control::get_custom_minimum_size() const {
    return custom_minimum_size;
}

Vector2 Control::get_minimum_size() const {
    // Asks the virtual method that control classes override with their own measure; the base needs
    // nothing.
    return _get_minimum_size();
}

Vector2 Control::get_combined_minimum_size() const {
    // The larger one is taken on each axis: an own minimum of 40 by 20 and a custom one of 30 by
    // 50 give 40 by 50.
    return get_minimum_size().max(custom_minimum_size);
}

void Control::update_minimum_size() {
    // One queued update serves all changes made until it runs. Requests outside the tree or while
    // hidden are dropped; entering the tree and becoming visible both bring the size up to date.
    if (!is_inside_tree() || !is_visible_in_tree() || minimum_size_update_queued) {
        return;
    }
    minimum_size_update_queued = true;
    engine::MessageQueue::get_singleton().push_callable(callable_mp(this, &Control::_update_minimum_size), nullptr, 0);
}

void Control::_update_minimum_size() {
    // Cleared before anything else, so a request made by a handler below, or after leaving the
    // tree, is not blocked by a stale flag.
    minimum_size_update_queued = false;
    if (!is_inside_tree()) {
        return;
    }
    const Vector2 minimum = get_combined_minimum_size();
    // Only a real change goes on, which ends the chain of updates between nested containers.
    if (minimum == last_minimum_size) {
        return;
    }
    last_minimum_size = minimum;
    // The control takes its own new size before the parent container hears of the change. Handlers
    // run by _size_changed may free the control, so the signal is sent only if the instance is
    // still there.
    const uint64_t id = get_instance_id();
    _size_changed();
    if (ObjectDB::get_instance(id) != nullptr) {
        emit_signal("minimum_size_changed");
    }
}

// Size flags.

void Control::set_h_size_flags(BitField<Control::SizeFlags> p_flags) {
    if (h_size_flags == int64_t(p_flags)) {
        return;
    }
    h_size_flags = p_flags;
    // A parent container answers this with a sort. The control's own rect is left alone, since
    // outside a container these flags place nothing.
    emit_signal("size_flags_changed");
}

BitField<Control::SizeFlags> Control::get_h_size_flags() const {
    return h_size_flags;
}

void Control::set_v_size_flags(BitField<Control::SizeFlags> p_flags) {
    if (v_size_flags == int64_t(p_flags)) {
        return;
    }
    v_size_flags = p_flags;
    emit_signal("size_flags_changed");
}

BitField<Control::SizeFlags> Control::get_v_size_flags() const {
    return v_size_flags;
}

void Control::set_stretch_ratio(double p_ratio) {
    if (stretch_ratio == p_ratio) {
        return;
    }
    stretch_ratio = p_ratio;
    // Shares the signal of the size flags, as a container has to do the same for both: sort again.
    emit_signal("size_flags_changed");
}

double Control::get_stretch_ratio() const {
    return stretch_ratio;
}

// Theme items.

void Control::_set_theme_override(const StringName &p_kind, const StringName &p_name, const Variant &p_value) {
    if (p_value.get_type() == Variant::NIL) {
        // Nil means removal. Removing what was not set returns early, so no theme change is sent
        // for it. A kind left without names stays in the map, where lookup and listing find
        // nothing in it.
        auto kind = theme_overrides.find(p_kind);
        if (kind == theme_overrides.end() || kind->second.erase(p_name) == 0) {
            return;
        }
    } else {
        theme_overrides[p_kind][p_name] = p_value;
    }
    // As in the engine, a changed override is a theme change for the control.
    if (is_inside_tree()) {
        // Sent even when the new value equals the old one. It leads to a fresh minimum size, which
        // an override of a constant or font size may have changed.
        notification(NOTIFICATION_THEME_CHANGED);
    }
}

// Adds one property for each override in place, so the list differs from one control to the next.
// The names have the form parse_theme_override reads, which lets _set and _get take them back. The
// cast requires a Control, which registering under this class in _bind_methods provides for.
void Control::_list_theme_overrides(const Object &p_object, std::vector<PropertyInfo> &r_list) {
    const Control &control = static_cast<const Control &>(p_object);
    for (const auto &[kind, overrides] : control.theme_overrides) {
        for (const auto &[name, value] : overrides) {
            const String property = String(THEME_OVERRIDE_PREFIX) + String(kind) + "/" + String(name);
            r_list.emplace_back(value.get_type(), StringName(property));
        }
    }
}

// Null means no override. The pointer leads into the map, so it has to be read before the
// overrides change.
const Variant *Control::_find_theme_override(const StringName &p_kind, const StringName &p_name) const {
    const auto kind = theme_overrides.find(p_kind);
    if (kind == theme_overrides.end()) {
        return nullptr;
    }
    const auto found = kind->second.find(p_name);
    return found != kind->second.end() ? &found->second : nullptr;
}

bool Control::_overrides_apply_to(const StringName &p_theme_type) const {
    // Overrides belong to the control's own exact class. A CheckButton asked for an item of type
    // "Button" skips its overrides and reads the theme.
    return p_theme_type.is_empty() || p_theme_type == StringName(get_class());
}

void Control::add_theme_constant_override(const StringName &p_name, int32_t p_constant) {
    _set_theme_override(constants_kind(), p_name, p_constant);
}

void Control::remove_theme_constant_override(const StringName &p_name) {
    _set_theme_override(constants_kind(), p_name, Variant());
}

bool Control::has_theme_constant_override(const StringName &p_name) const {
    return _find_theme_override(constants_kind(), p_name) != nullptr;
}

int32_t Control::get_theme_constant(const StringName &p_name, const StringName &p_theme_type) const {
    if (_overrides_apply_to(p_theme_type)) {
        if (const Variant *value = _find_theme_override(constants_kind(), p_name)) {
            // A Variant holds integers as 64 bits, hence the two steps.
            return int32_t(int64_t(*value));
        }
    }
    // An empty type stands for the control's own class, which is the name the default theme is
    // asked for.
    return engine::DefaultTheme::constant(p_theme_type.is_empty() ? StringName(get_class()) : p_theme_type, p_name);
}

void Control::add_theme_font_size_override(const StringName &p_name, int32_t p_font_size) {
    _set_theme_override(font_sizes_kind(), p_name, p_font_size);
}

void Control::remove_theme_font_size_override(const StringName &p_name) {
    _set_theme_override(font_sizes_kind(), p_name, Variant());
}

bool Control::has_theme_font_size_override(const StringName &p_name) const {
    return _find_theme_override(font_sizes_kind(), p_name) != nullptr;
}

int32_t Control::get_theme_font_size(const StringName &p_name, const StringName &p_theme_type) const {
    if (_overrides_apply_to(p_theme_type)) {
        if (const Variant *value = _find_theme_override(font_sizes_kind(), p_name)) {
            return int32_t(int64_t(*value));
        }
    }
    // Without an override the default theme has one size, whatever name and type are asked for.
    return get_theme_default_font_size();
}

int32_t Control::get_theme_default_font_size() const {
    return engine::DefaultTheme::FONT_SIZE;
}

bool Control::_set(const StringName &p_name, const Variant &p_value) {
    StringName kind;
    StringName name;
    // False tells the caller that the property is not handled here.
    if (!parse_theme_override(p_name, kind, name)) {
        return false;
    }
    const bool numeric = kind == constants_kind() || kind == font_sizes_kind();
    const Variant::Type type = p_value.get_type();
    // A nil value takes the override away, as the inspector's revert does.
    if (numeric && type != Variant::NIL) {
        // Returns true although nothing is stored: the name was recognised, and only the value is
        // refused.
        ERR_FAIL_COND_V_MSG(type != Variant::INT && type != Variant::FLOAT && type != Variant::BOOL, true,
                            String("Theme override '") + String(p_name) + "' takes an int, not " +
                                Variant::get_type_name(type) + ".");
        // Whole numbers are stored for these kinds, which the getters rely on. A float is cut, so
        // 12.7 becomes 12, and true becomes 1.
        _set_theme_override(kind, name, int32_t(int64_t(p_value)));
        return true;
    }
    // Reached by nil, which erases, and by the kinds that take their value unchanged.
    _set_theme_override(kind, name, p_value);
    return true;
}

bool Control::_get(const StringName &p_name, Variant &r_ret) const {
    StringName kind;
    StringName name;
    if (!parse_theme_override(p_name, kind, name)) {
        return false;
    }
    const Variant *value = _find_theme_override(kind, name);
    // An override that is not set reads as a missing property, not as the theme's value.
    if (value == nullptr) {
        return false;
    }
    r_ret = *value;
    return true;
}

// What the editor stores.

void Control::_set_anchor(Side p_side, double p_anchor) {
    // An indexed property setter gets just the side and the value, so this form leaves the other
    // arguments of set_anchor at their defaults.
    set_anchor(p_side, p_anchor);
}

void Control::_set_position(const Vector2 &p_position) {
    // Property setters take a single value; this and the two below drop the p_keep_offsets
    // argument for that reason.
    set_position(p_position);
}

void Control::_set_size(const Vector2 &p_size) {
    set_size(p_size);
}

void Control::_set_global_position(const Vector2 &p_position) {
    set_global_position(p_position);
}

void Control::_set_layout_mode(int32_t p_mode) {
    ERR_FAIL_COND_MSG(p_mode < LAYOUT_MODE_POSITION || p_mode > LAYOUT_MODE_UNCONTROLLED,
                      "Invalid layout mode " + itos(p_mode) +
                          ": it is 0 (position), 1 (anchors), 2 (container) or "
                          "3 (uncontrolled).");
    // Kept because _set_anchors_layout_preset reads it to decide whether a preset applies, so the
    // mode has to be set before the preset.
    stored_layout_mode = p_mode;
    // The position mode puts the anchors at the top left, where the control stays.
    if (p_mode == LAYOUT_MODE_POSITION) {
        set_anchors_preset(PRESET_TOP_LEFT);
        set_grow_direction_preset(PRESET_TOP_LEFT);
    }
}

int32_t Control::_get_layout_mode() const {
    const Node *parent = get_parent();
    // The parent decides first: without a Control above it is uncontrolled, and inside a Container
    // that class places it. Container is itself a Control, so the order of the two tests does not
    // hide it.
    if (Object::cast_to<Control>(parent) == nullptr) {
        return LAYOUT_MODE_UNCONTROLLED;
    }
    if (Object::cast_to<Container>(parent) != nullptr) {
        return LAYOUT_MODE_CONTAINER;
    }
    // Anchors away from the top left show that they are in use, whatever mode was stored; custom
    // anchors, reported as -1, count as well.
    if (_get_anchors_layout_preset() != PRESET_TOP_LEFT) {
        return LAYOUT_MODE_ANCHORS;
    }
    return stored_layout_mode;
}

void Control::_set_anchors_layout_preset(int32_t p_preset) {
    ERR_FAIL_COND_MSG(p_preset < -1 || p_preset >= PRESET_COUNT,
                      "Invalid anchors preset " + itos(p_preset) + ": it is -1 (custom) or a layout preset, 0 to 15.");
    // Only the anchors and the uncontrolled layouts take a preset; -1 keeps the anchors as they are.
    if ((stored_layout_mode != LAYOUT_MODE_ANCHORS && stored_layout_mode != LAYOUT_MODE_UNCONTROLLED) || p_preset < 0) {
        return;
    }
    const LayoutPreset preset = LayoutPreset(p_preset);
    set_anchors_preset(preset);
    // A wide preset takes the minimum size across; a corner or centre keeps the size.
    const bool wide = preset >= PRESET_LEFT_WIDE;
    set_offsets_preset(preset, wide ? PRESET_MODE_MINSIZE : PRESET_MODE_KEEP_SIZE);
    set_grow_direction_preset(preset);
}

int32_t Control::_get_anchors_layout_preset() const {
    for (int preset = 0; preset < PRESET_COUNT; preset++) {
        const double *expected = PRESET_ANCHORS[preset];
        // Exact comparison works since 0, 0.5 and 1 have exact binary forms. No two rows are
        // alike, so at most one preset matches; -1 means custom anchors.
        if (anchors[0] == expected[0] && anchors[1] == expected[1] && anchors[2] == expected[2] &&
            anchors[3] == expected[3]) {
            return preset;
        }
    }
    return -1;
}

void Control::_bind_methods() {
    // Lets the property list include the overrides, which exist per control and cannot be declared
    // once for the class.
    engine::ObjectAccess::add_property_list_source(get_class_static(), &Control::_list_theme_overrides);

    ClassDB::bind_method(D_METHOD("set_focus_mode", "mode"), &Control::set_focus_mode);
    ClassDB::bind_method(D_METHOD("get_focus_mode"), &Control::get_focus_mode);
    ClassDB::bind_method(D_METHOD("grab_focus"), &Control::grab_focus);
    ClassDB::bind_method(D_METHOD("release_focus"), &Control::release_focus);
    ClassDB::bind_method(D_METHOD("has_focus"), &Control::has_focus);

    // Default values fill the last parameters: here keep_offsets may be left out.
    ClassDB::bind_method(D_METHOD("set_anchors_preset", "preset", "keep_offsets"), &Control::set_anchors_preset,
                         DEFVAL(false));
    // Two defaults for three parameters: resize_mode and margin are optional, the preset is not.
    ClassDB::bind_method(D_METHOD("set_offsets_preset", "preset", "resize_mode", "margin"),
                         &Control::set_offsets_preset, DEFVAL(PRESET_MODE_MINSIZE), DEFVAL(0));
    ClassDB::bind_method(D_METHOD("set_anchors_and_offsets_preset", "preset", "resize_mode", "margin"),
                         &Control::set_anchors_and_offsets_preset, DEFVAL(PRESET_MODE_MINSIZE), DEFVAL(0));
    ClassDB::bind_method(D_METHOD("_set_anchor", "side", "anchor"), &Control::_set_anchor);
    ClassDB::bind_method(D_METHOD("set_anchor", "side", "anchor", "keep_offset", "push_opposite_anchor"),
                         &Control::set_anchor, DEFVAL(false), DEFVAL(true));
    ClassDB::bind_method(D_METHOD("get_anchor", "side"), &Control::get_anchor);
    ClassDB::bind_method(D_METHOD("set_offset", "side", "offset"), &Control::set_offset);
    ClassDB::bind_method(D_METHOD("get_offset", "offset"), &Control::get_offset);
    ClassDB::bind_method(D_METHOD("set_anchor_and_offset", "side", "anchor", "offset", "push_opposite_anchor"),
                         &Control::set_anchor_and_offset, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("set_begin", "position"), &Control::set_begin);
    ClassDB::bind_method(D_METHOD("get_begin"), &Control::get_begin);
    ClassDB::bind_method(D_METHOD("set_end", "position"), &Control::set_end);
    ClassDB::bind_method(D_METHOD("get_end"), &Control::get_end);
    ClassDB::bind_method(D_METHOD("set_h_grow_direction", "direction"), &Control::set_h_grow_direction);
    ClassDB::bind_method(D_METHOD("get_h_grow_direction"), &Control::get_h_grow_direction);
    ClassDB::bind_method(D_METHOD("set_v_grow_direction", "direction"), &Control::set_v_grow_direction);
    ClassDB::bind_method(D_METHOD("get_v_grow_direction"), &Control::get_v_grow_direction);
    ClassDB::bind_method(D_METHOD("set_grow_direction_preset", "preset"), &Control::set_grow_direction_preset);

    ClassDB::bind_method(D_METHOD("_set_position", "position"), &Control::_set_position);
    ClassDB::bind_method(D_METHOD("set_position", "position", "keep_offsets"), &Control::set_position, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_position"), &Control::get_position);
    ClassDB::bind_method(D_METHOD("_set_size", "size"), &Control::_set_size);
    ClassDB::bind_method(D_METHOD("set_size", "size", "keep_offsets"), &Control::set_size, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_size"), &Control::get_size);
    ClassDB::bind_method(D_METHOD("reset_size"), &Control::reset_size);
    ClassDB::bind_method(D_METHOD("_set_global_position", "position"), &Control::_set_global_position);
    ClassDB::bind_method(D_METHOD("set_global_position", "position", "keep_offsets"), &Control::set_global_position,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_global_position"), &Control::get_global_position);
    ClassDB::bind_method(D_METHOD("get_rect"), &Control::get_rect);
    ClassDB::bind_method(D_METHOD("get_global_rect"), &Control::get_global_rect);
    ClassDB::bind_method(D_METHOD("get_parent_area_size"), &Control::get_parent_area_size);
    ClassDB::bind_method(D_METHOD("get_parent_control"), &Control::get_parent_control);
    ClassDB::bind_method(D_METHOD("set_rotation", "radians"), &Control::set_rotation);
    ClassDB::bind_method(D_METHOD("get_rotation"), &Control::get_rotation);
    ClassDB::bind_method(D_METHOD("set_rotation_degrees", "degrees"), &Control::set_rotation_degrees);
    ClassDB::bind_method(D_METHOD("get_rotation_degrees"), &Control::get_rotation_degrees);
    ClassDB::bind_method(D_METHOD("set_scale", "scale"), &Control::set_scale);
    ClassDB::bind_method(D_METHOD("get_scale"), &Control::get_scale);
    ClassDB::bind_method(D_METHOD("set_pivot_offset", "pivot_offset"), &Control::set_pivot_offset);
    ClassDB::bind_method(D_METHOD("get_pivot_offset"), &Control::get_pivot_offset);

    ClassDB::bind_method(D_METHOD("set_custom_minimum_size", "size"), &Control::set_custom_minimum_size);
    ClassDB::bind_method(D_METHOD("get_custom_minimum_size"), &Control::get_custom_minimum_size);
    ClassDB::bind_method(D_METHOD("get_minimum_size"), &Control::get_minimum_size);
    ClassDB::bind_method(D_METHOD("get_combined_minimum_size"), &Control::get_combined_minimum_size);
    ClassDB::bind_method(D_METHOD("update_minimum_size"), &Control::update_minimum_size);
    ClassDB::bind_method(D_METHOD("set_h_size_flags", "flags"), &Control::set_h_size_flags);
    ClassDB::bind_method(D_METHOD("get_h_size_flags"), &Control::get_h_size_flags);
    ClassDB::bind_method(D_METHOD("set_v_size_flags", "flags"), &Control::set_v_size_flags);
    ClassDB::bind_method(D_METHOD("get_v_size_flags"), &Control::get_v_size_flags);
    ClassDB::bind_method(D_METHOD("set_stretch_ratio", "ratio"), &Control::set_stretch_ratio);
    ClassDB::bind_method(D_METHOD("get_stretch_ratio"), &Control::get_stretch_ratio);

    ClassDB::bind_method(D_METHOD("add_theme_constant_override", "name", "constant"),
                         &Control::add_theme_constant_override);
    ClassDB::bind_method(D_METHOD("remove_theme_constant_override", "name"), &Control::remove_theme_constant_override);
    ClassDB::bind_method(D_METHOD("has_theme_constant_override", "name"), &Control::has_theme_constant_override);
    ClassDB::bind_method(D_METHOD("get_theme_constant", "name", "theme_type"), &Control::get_theme_constant,
                         DEFVAL(StringName()));
    ClassDB::bind_method(D_METHOD("add_theme_font_size_override", "name", "font_size"),
                         &Control::add_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("remove_theme_font_size_override", "name"),
                         &Control::remove_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("has_theme_font_size_override", "name"), &Control::has_theme_font_size_override);
    ClassDB::bind_method(D_METHOD("get_theme_font_size", "name", "theme_type"), &Control::get_theme_font_size,
                         DEFVAL(StringName()));
    ClassDB::bind_method(D_METHOD("get_theme_default_font_size"), &Control::get_theme_default_font_size);

    ClassDB::bind_method(D_METHOD("_set_layout_mode", "mode"), &Control::_set_layout_mode);
    ClassDB::bind_method(D_METHOD("_get_layout_mode"), &Control::_get_layout_mode);
    ClassDB::bind_method(D_METHOD("_set_anchors_layout_preset", "preset"), &Control::_set_anchors_layout_preset);
    ClassDB::bind_method(D_METHOD("_get_anchors_layout_preset"), &Control::_get_anchors_layout_preset);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "custom_minimum_size"), "set_custom_minimum_size",
                 "get_custom_minimum_size");
    // Saved with the scene but internal. It stands ahead of anchors_preset, whose setter depends
    // on the mode, and both stand ahead of the single anchors and offsets, which can then refine
    // what a preset wrote.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "layout_mode", PROPERTY_HINT_ENUM,
                              "Position,Anchors,Container,Uncontrolled",
                              PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL),
                 "_set_layout_mode", "_get_layout_mode");
    // The numbers are the rows of PRESET_ANCHORS, with -1 for anchors that match none of them; a
    // changed preset order has to be carried over here.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "anchors_preset", PROPERTY_HINT_ENUM,
                              "Custom:-1,Top Left:0,Top Right:1,Bottom Left:2,Bottom Right:3,Center Left:4,"
                              "Center Top:5,Center Right:6,Center Bottom:7,Center:8,Left Wide:9,Top Wide:10,"
                              "Right Wide:11,Bottom Wide:12,VCenter Wide:13,HCenter Wide:14,Full Rect:15",
                              PROPERTY_USAGE_STORAGE),
                 "_set_anchors_layout_preset", "_get_anchors_layout_preset");
    // The four anchors share one setter and getter, told apart by the side given as index. They
    // are stored but not shown, as the preset stands for them in the editor.
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "anchor_left", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE),
                  "_set_anchor", "get_anchor", SIDE_LEFT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "anchor_top", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE),
                  "_set_anchor", "get_anchor", SIDE_TOP);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "anchor_right", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE),
                  "_set_anchor", "get_anchor", SIDE_RIGHT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "anchor_bottom", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE),
                  "_set_anchor", "get_anchor", SIDE_BOTTOM);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_left"), "set_offset", "get_offset", SIDE_LEFT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_top"), "set_offset", "get_offset", SIDE_TOP);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_right"), "set_offset", "get_offset", SIDE_RIGHT);
    ADD_PROPERTYI(PropertyInfo(Variant::FLOAT, "offset_bottom"), "set_offset", "get_offset", SIDE_BOTTOM);
    // The names stand for the grow direction values 0, 1 and 2, beginning, end and both, so their
    // order matters.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "grow_horizontal", PROPERTY_HINT_ENUM, "Left,Right,Both"),
                 "set_h_grow_direction", "get_h_grow_direction");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "grow_vertical", PROPERTY_HINT_ENUM, "Top,Bottom,Both"),
                 "set_v_grow_direction", "get_v_grow_direction");
    // The rect itself is derived: the editor shows it and stores the anchors and offsets.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "size", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "_set_size",
                 "get_size");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "position", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR),
                 "_set_position", "get_position");
    // Neither stored nor shown, but still reachable by name: it depends on the parents' transforms
    // as well as on this control.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "global_position", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "_set_global_position", "get_global_position");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "rotation"), "set_rotation", "get_rotation");
    // Shown in the editor only, since rotation already stores the same angle in radians.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "rotation_degrees", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR),
                 "set_rotation_degrees", "get_rotation_degrees");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "scale"), "set_scale", "get_scale");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "pivot_offset"), "set_pivot_offset", "get_pivot_offset");
    // These are bits that combine: fill and expand together are 3. Shrinking to the beginning is
    // the value 0, the absence of the others, so it has no entry.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "size_flags_horizontal", PROPERTY_HINT_FLAGS,
                              "Fill:1,Expand:2,Shrink Center:4,Shrink End:8"),
                 "set_h_size_flags", "get_h_size_flags");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "size_flags_vertical", PROPERTY_HINT_FLAGS,
                              "Fill:1,Expand:2,Shrink Center:4,Shrink End:8"),
                 "set_v_size_flags", "get_v_size_flags");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "size_flags_stretch_ratio"), "set_stretch_ratio", "get_stretch_ratio");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "focus_mode", PROPERTY_HINT_ENUM, "None,Click,All"), "set_focus_mode",
                 "get_focus_mode");

    // item_rect_changed, which this class also emits, is not in the list because it comes with
    // CanvasItem.
    ADD_SIGNAL(MethodInfo("resized"));
    ADD_SIGNAL(MethodInfo("size_flags_changed"));
    ADD_SIGNAL(MethodInfo("minimum_size_changed"));
    ADD_SIGNAL(MethodInfo("theme_changed"));
    ADD_SIGNAL(MethodInfo("focus_entered"));
    ADD_SIGNAL(MethodInfo("focus_exited"));

    BIND_ENUM_CONSTANT(FOCUS_NONE);
    BIND_ENUM_CONSTANT(FOCUS_CLICK);
    BIND_ENUM_CONSTANT(FOCUS_ALL);
    BIND_ENUM_CONSTANT(PRESET_TOP_LEFT);
    BIND_ENUM_CONSTANT(PRESET_TOP_RIGHT);
    BIND_ENUM_CONSTANT(PRESET_BOTTOM_LEFT);
    BIND_ENUM_CONSTANT(PRESET_BOTTOM_RIGHT);
    BIND_ENUM_CONSTANT(PRESET_CENTER_LEFT);
    BIND_ENUM_CONSTANT(PRESET_CENTER_TOP);
    BIND_ENUM_CONSTANT(PRESET_CENTER_RIGHT);
    BIND_ENUM_CONSTANT(PRESET_CENTER_BOTTOM);
    BIND_ENUM_CONSTANT(PRESET_CENTER);
    BIND_ENUM_CONSTANT(PRESET_LEFT_WIDE);
    BIND_ENUM_CONSTANT(PRESET_TOP_WIDE);
    BIND_ENUM_CONSTANT(PRESET_RIGHT_WIDE);
    BIND_ENUM_CONSTANT(PRESET_BOTTOM_WIDE);
    BIND_ENUM_CONSTANT(PRESET_VCENTER_WIDE);
    BIND_ENUM_CONSTANT(PRESET_HCENTER_WIDE);
    BIND_ENUM_CONSTANT(PRESET_FULL_RECT);
    BIND_ENUM_CONSTANT(PRESET_MODE_MINSIZE);
    BIND_ENUM_CONSTANT(PRESET_MODE_KEEP_WIDTH);
    BIND_ENUM_CONSTANT(PRESET_MODE_KEEP_HEIGHT);
    BIND_ENUM_CONSTANT(PRESET_MODE_KEEP_SIZE);
    BIND_ENUM_CONSTANT(SIZE_SHRINK_BEGIN);
    BIND_ENUM_CONSTANT(SIZE_FILL);
    BIND_ENUM_CONSTANT(SIZE_EXPAND);
    BIND_ENUM_CONSTANT(SIZE_EXPAND_FILL);
    BIND_ENUM_CONSTANT(SIZE_SHRINK_CENTER);
    BIND_ENUM_CONSTANT(SIZE_SHRINK_END);
    BIND_ENUM_CONSTANT(GROW_DIRECTION_BEGIN);
    BIND_ENUM_CONSTANT(GROW_DIRECTION_END);
    BIND_ENUM_CONSTANT(GROW_DIRECTION_BOTH);
    BIND_ENUM_CONSTANT(ANCHOR_BEGIN);
    BIND_ENUM_CONSTANT(ANCHOR_END);
}

} // namespace godot
