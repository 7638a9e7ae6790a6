/*
 * Adds only a class identity to Viewport; SceneTree's root has this type.
 */
#pragma once

#include <godot_cpp/classes/viewport.hpp>

namespace godot {

class Window : public Viewport {
    GDCLASS(Window, Viewport)

public:
    Window() = default;
};

} // namespace godot
