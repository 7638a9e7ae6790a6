/*
 * Keeps each item's own visible flag, works out whether the item is really shown, and spreads
 * changes to the items below. The effective state is not stored: is_visible_in_tree walks up the
 * parents each time. A change under visible parents notifies the item and then descends through
 * children whose own flag is on. Canvas layers and viewports bound both walks. Transforms are
 * likewise composed on demand up the chain of parent items.
 */
#include <godot_cpp/classes/canvas_item.hpp>

#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

CanvasItem::CanvasItem() = default;

CanvasItem::~CanvasItem() = default;

void CanvasItem::_notification(int p_what) {
    // Runs for the item's own change and for one passed down from an ancestor, so the signal does
    // not imply that the item's own flag changed.
    if (p_what == NOTIFICATION_VISIBILITY_CHANGED) {
        emit_signal("visibility_changed");
    }
}

void CanvasItem::set_visible(bool p_visible) {
    if (visible == p_visible) {
        return;
    }
    // Stored before anything is told, so handlers that ask is_visible or is_visible_in_tree get
    // the new state.
    visible = p_visible;
    // Under a hidden parent nothing below changes in the tree; the item itself is still told.
    if (!_is_parent_visible_in_tree()) {
        notification(NOTIFICATION_VISIBILITY_CHANGED);
        return;
    }
    _visibility_changed_in_tree(p_visible);
}

bool CanvasItem::is_visible() const {
    return visible;
}

bool CanvasItem::is_visible_in_tree() const {
    return visible && _is_parent_visible_in_tree();
}

void CanvasItem::show() {
    set_visible(true);
}

void CanvasItem::hide() {
    set_visible(false);
}

CanvasItem *CanvasItem::get_parent_item() const {
    // Null when the direct parent is a plain Node, even if an item stands higher up; the transform
    // chain ends there, while the visibility walk passes through.
    return Object::cast_to<CanvasItem>(get_parent());
}

Transform2D CanvasItem::get_transform() const {
    return _get_local_transform();
}

Transform2D CanvasItem::get_global_transform() const {
    const CanvasItem *parent = get_parent_item();
    // The parent's transform stands on the left, so the item's own is applied first and the outer
    // ones after it.
    return parent != nullptr ? parent->get_global_transform() * get_transform() : get_transform();
}

Rect2 CanvasItem::get_viewport_rect() const {
    ERR_FAIL_COND_V(!is_inside_tree(), Rect2());
    return get_viewport()->get_visible_rect();
}

Transform2D CanvasItem::_get_local_transform() const {
    // Identity adds nothing, so an item using this version sits exactly where its parent does.
    return Transform2D();
}

// A canvas layer starts a canvas of its own, so items above it do not count.
bool CanvasItem::_is_parent_visible_in_tree() const {
    if (!is_inside_tree()) {
        return false;
    }
    // The nearest viewport or layer settles the answer. Plain nodes in between have no flag and
    // are passed over.
    for (const Node *node = get_parent(); node != nullptr; node = node->get_parent()) {
        if (Object::cast_to<Viewport>(node) != nullptr) {
            return true;
        }
        if (const CanvasLayer *layer = Object::cast_to<CanvasLayer>(node)) {
            return layer->is_visible();
        }
        const CanvasItem *item = Object::cast_to<CanvasItem>(node);
        if (item != nullptr && !item->visible) {
            return false;
        }
    }
    return true;
}

void CanvasItem::_visibility_changed_in_tree(bool p_visible) {
    // Handlers of the notification or of "hidden" may free this item, so the id is looked up again
    // before each further use. The argument is the effective state, not the item's own flag.
    const uint64_t id = get_instance_id();
    notification(NOTIFICATION_VISIBILITY_CHANGED);
    if (!p_visible && ObjectDB::get_instance(id) != nullptr) {
        emit_signal("hidden");
    }
    if (ObjectDB::get_instance(id) != nullptr) {
        _propagate_to_canvas_children(this, p_visible);
    }
}

void CanvasItem::_propagate_to_canvas_children(Node *p_node, bool p_visible) {
    // By index, so a handler that changes the children cannot derail the walk.
    for (int32_t i = 0; i < p_node->get_child_count(true); i++) {
        Node *child = p_node->get_child(i, true);
        // These subtrees do not take their visibility from items above, matching where
        // _is_parent_visible_in_tree stops.
        if (Object::cast_to<CanvasLayer>(child) != nullptr || Object::cast_to<Viewport>(child) != nullptr) {
            continue;
        }
        if (CanvasItem *item = Object::cast_to<CanvasItem>(child)) {
            // A child hidden by its own flag was not shown before and is not shown now, so neither
            // it nor anything below it has changed.
            if (item->visible) {
                item->_visibility_changed_in_tree(p_visible);
            }
        } else {
            // A plain node shows nothing itself, but items below it still depend on the items
            // above it.
            _propagate_to_canvas_children(child, p_visible);
        }
    }
}

void CanvasItem::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_visible", "visible"), &CanvasItem::set_visible);
    ClassDB::bind_method(D_METHOD("is_visible"), &CanvasItem::is_visible);
    ClassDB::bind_method(D_METHOD("is_visible_in_tree"), &CanvasItem::is_visible_in_tree);
    ClassDB::bind_method(D_METHOD("show"), &CanvasItem::show);
    ClassDB::bind_method(D_METHOD("hide"), &CanvasItem::hide);
    ClassDB::bind_method(D_METHOD("get_parent_item"), &CanvasItem::get_parent_item);
    ClassDB::bind_method(D_METHOD("get_transform"), &CanvasItem::get_transform);
    ClassDB::bind_method(D_METHOD("get_global_transform"), &CanvasItem::get_global_transform);
    ClassDB::bind_method(D_METHOD("get_viewport_rect"), &CanvasItem::get_viewport_rect);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "visible"), "set_visible", "is_visible");

    ADD_SIGNAL(MethodInfo("visibility_changed"));
    ADD_SIGNAL(MethodInfo("hidden"));
    ADD_SIGNAL(MethodInfo("item_rect_changed"));
}

} // namespace godot
