#pragma once

#include <godot_cpp/classes/node.hpp>

#include <vector>

namespace engine {
struct ViewportAccess;
} // namespace engine

namespace godot {

class Camera3D;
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

protected:
    void _notification(int p_what);

private:
    Camera3D *camera_3d = nullptr;
    // The cameras in this viewport, in the order they entered.
    std::vector<Camera3D *> cameras_3d;
    Ref<World3D> world_3d;
    bool input_handled = false;
};

} // namespace godot
