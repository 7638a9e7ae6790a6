#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/variant/rect2.hpp>

#include <vector>

namespace engine {
struct ViewportAccess;
} // namespace engine

namespace godot {

class Camera3D;
class Control;
class InputEvent;
class World3D;

class Viewport : public Node {
    GDCLASS(Viewport, Node)
    friend struct ::engine::ViewportAccess;

public:
    Viewport();
    ~Viewport() override;

    // The current camera, or null.
    Camera3D *get_camera_3d() const;

    void set_world_3d(const Ref<World3D> &p_world);
    Ref<World3D> get_world_3d() const;
    // Its own world, else the one of the viewport it is in. A root viewport gets a world on entering the tree.
    Ref<World3D> find_world_3d() const;

    // Runs the event through the input passes: _input, then for key events _shortcut_input and
    // _unhandled_key_input, then _unhandled_input; a pass stops once the event is handled.
    void push_input(const Ref<InputEvent> &p_event, bool p_in_local_coords = false);
    void set_input_as_handled();
    bool is_input_handled() const;

    // Where the viewport's 2D content is seen: from the origin, the viewport's size.
    Rect2 get_visible_rect() const;

    // The one control of this viewport that has the focus, or null.
    Control *gui_get_focus_owner() const;
    void gui_release_focus();

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    friend class Control;

    Camera3D *camera_3d = nullptr;
    // The cameras in this viewport, in the order they entered.
    std::vector<Camera3D *> cameras_3d;
    Ref<World3D> world_3d;
    bool input_handled = false;
    Control *gui_focus_owner = nullptr;
    Size2 visible_size;
    // The controls in the tree with no CanvasItem parent: the viewport's rect is what they anchor to.
    std::vector<Control *> gui_roots;

    // The previous owner loses the focus first.
    void _gui_control_grab_focus(Control *p_control);
    // A control that leaves the tree loses the focus silently; one that is hidden is told.
    void _gui_remove_control(Control *p_control);
    void _gui_hide_control(Control *p_control);
    // A new size tells size_changed, then lays out again the controls that the viewport itself anchors.
    void _set_visible_size(const Size2 &p_size);
    void _gui_add_root_control(Control *p_control);
    void _gui_remove_root_control(Control *p_control);
};

} // namespace godot
