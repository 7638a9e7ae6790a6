/*
 * Holds a layer number and a visible flag for a group of canvas items. Items below ask the flag
 * when they work out whether they are visible in the tree, and changing it passes the news down
 * through CanvasItem's own walk.
 */
#include <godot_cpp/classes/canvas_layer.hpp>

#include <godot_cpp/classes/canvas_item.hpp>

namespace godot {

CanvasLayer::CanvasLayer() = default;

CanvasLayer::~CanvasLayer() = default;

void CanvasLayer::set_layer(int32_t p_layer) {
    layer = p_layer;
}

int32_t CanvasLayer::get_layer() const {
    return layer;
}

// The items in the layer hear of it at once.
void CanvasLayer::set_visible(bool p_visible) {
    if (visible == p_visible) {
        return;
    }
    // Written before the signal and the walk, since the items' is_visible_in_tree() reads this
    // flag while they are being told.
    visible = p_visible;
    emit_signal("visibility_changed");
    // Outside the tree no item counts as visible, so there is no change to pass on.
    if (is_inside_tree()) {
        CanvasItem::_propagate_to_canvas_children(this, p_visible);
    }
}

bool CanvasLayer::is_visible() const {
    return visible;
}

void CanvasLayer::show() {
    set_visible(true);
}

void CanvasLayer::hide() {
    set_visible(false);
}

void CanvasLayer::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_layer", "layer"), &CanvasLayer::set_layer);
    ClassDB::bind_method(D_METHOD("get_layer"), &CanvasLayer::get_layer);
    ClassDB::bind_method(D_METHOD("set_visible", "visible"), &CanvasLayer::set_visible);
    ClassDB::bind_method(D_METHOD("is_visible"), &CanvasLayer::is_visible);
    ClassDB::bind_method(D_METHOD("show"), &CanvasLayer::show);
    ClassDB::bind_method(D_METHOD("hide"), &CanvasLayer::hide);

    // The range guides the editor's field; set_layer itself stores the number it is given.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "layer", PROPERTY_HINT_RANGE, "-128,128,1"), "set_layer", "get_layer");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "visible"), "set_visible", "is_visible");

    ADD_SIGNAL(MethodInfo("visibility_changed"));
}

} // namespace godot
