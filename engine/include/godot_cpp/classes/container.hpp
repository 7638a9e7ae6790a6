#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rect2.hpp>

namespace godot {

// A control that places and sizes its children itself. A change among them (one added, removed, moved, shown,
// hidden, resized below its minimum or given other size flags) queues one sort for the next flush of deferred
// calls, as in the engine; the sort tells pre_sort_children and sort_children.
class Container : public Control {
    GDCLASS(Container, Control)

    friend class Control;

public:
    static const int NOTIFICATION_PRE_SORT_CHILDREN = 50;
    static const int NOTIFICATION_SORT_CHILDREN = 51;

    Container();
    ~Container() override;

    void queue_sort();
    // The child gets the rect, or its minimum size placed in it as its size flags say; no rotation, no scale.
    void fit_child_in_rect(Control *p_child, const Rect2 &p_rect);

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool pending_sort = false;

    void _sort_children();
    void _child_minsize_changed();
    void _child_control_added(Control *p_child);
    void _child_control_removed(Control *p_child);
};

} // namespace godot
