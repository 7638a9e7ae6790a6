#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/transform2d.hpp>

namespace godot {

// The base of everything drawn in 2D and of the UI. The layer draws nothing: an item is its visibility and its
// place in its canvas.
class CanvasItem : public Node {
    GDCLASS(CanvasItem, Node)

    friend class CanvasLayer;

public:
    static const int NOTIFICATION_TRANSFORM_CHANGED = 2000;
    static const int NOTIFICATION_LOCAL_TRANSFORM_CHANGED = 35;
    static const int NOTIFICATION_DRAW = 30;
    static const int NOTIFICATION_VISIBILITY_CHANGED = 31;
    static const int NOTIFICATION_ENTER_CANVAS = 32;
    static const int NOTIFICATION_EXIT_CANVAS = 33;
    static const int NOTIFICATION_WORLD_2D_CHANGED = 36;

    CanvasItem();
    ~CanvasItem() override;

    void set_visible(bool p_visible);
    bool is_visible() const;
    // In the tree, visible, and so is every CanvasItem above it up to the nearest CanvasLayer, and that layer.
    bool is_visible_in_tree() const;
    void show();
    void hide();

    // The parent, when it is a CanvasItem too.
    CanvasItem *get_parent_item() const;
    Transform2D get_transform() const;
    // Through the items above up to the canvas; a canvas layer's own transform is the identity in the layer.
    Transform2D get_global_transform() const;
    Rect2 get_viewport_rect() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool visible = true;

    // What get_transform gives: the identity, unless the item places itself (a Control).
    virtual Transform2D _get_local_transform() const;

    bool _is_parent_visible_in_tree() const;
    // Tells this item and the visible items below it that they became visible or hidden in the tree.
    void _visibility_changed_in_tree(bool p_visible);
    // The visible items below the node in its canvas: through plain nodes, not into layers or viewports.
    static void _propagate_to_canvas_children(Node *p_node, bool p_visible);
};

} // namespace godot
