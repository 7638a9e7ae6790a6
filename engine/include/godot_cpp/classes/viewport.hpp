#pragma once

#include <godot_cpp/classes/node.hpp>

namespace godot {

class Camera3D;

class Viewport : public Node {
    GDCLASS(Viewport, Node)

public:
    Viewport() = default;

    Camera3D *get_camera_3d() const;

    // Engine side: the current camera registers and unregisters itself here.
    void _set_camera_3d(Camera3D *p_camera);

private:
    Camera3D *camera_3d = nullptr;
};

} // namespace godot
