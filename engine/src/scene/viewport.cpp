/*
 * Stores a camera pointer exactly as given and hands the same one back.
 */
#include <godot_cpp/classes/viewport.hpp>

namespace godot {

Camera3D *Viewport::get_camera_3d() const {
    return camera_3d;
}

void Viewport::_set_camera_3d(Camera3D *p_camera) {
    camera_3d = p_camera;
}

} // namespace godot
