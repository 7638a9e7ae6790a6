#pragma once

#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/viewport.hpp>

namespace engine {

// How cameras tell their viewport that they come, go and take over.
struct ViewportAccess {
    // True when the camera is the only one in the viewport.
    static bool camera_3d_add(godot::Viewport &p_viewport, godot::Camera3D *p_camera);
    static void camera_3d_remove(godot::Viewport &p_viewport, godot::Camera3D *p_camera);
    // The old current camera is told it lost, the new one that it became current.
    static void camera_3d_set(godot::Viewport &p_viewport, godot::Camera3D *p_camera);
    // The first camera that entered and is still in the tree, other than p_exclude, becomes current.
    static void camera_3d_make_next_current(godot::Viewport &p_viewport, const godot::Camera3D *p_exclude);
    // What a window's size gives its viewport.
    static void set_visible_size(godot::Viewport &p_viewport, const godot::Size2 &p_size) {
        p_viewport._set_visible_size(p_size);
    }
};

} // namespace engine
