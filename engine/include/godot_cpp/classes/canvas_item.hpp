#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// The base of everything drawn in 2D and of the UI. The layer draws nothing: an item is its visibility.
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

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool visible = true;

    bool _is_parent_visible_in_tree() const;
    // Tells this item and the visible items below it that they became visible or hidden in the tree.
    void _visibility_changed_in_tree(bool p_visible);
    // The visible items below the node in its canvas: through plain nodes, not into layers or viewports.
    static void _propagate_to_canvas_children(Node *p_node, bool p_visible);
};

} // namespace godot
