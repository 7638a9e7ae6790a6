#pragma once

#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/variant/vector2i.hpp>

namespace godot {

// A window is a viewport of its own size. The root window takes its size from the project's settings.
class Window : public Viewport {
    GDCLASS(Window, Viewport)

public:
    Window();
    ~Window() override;

    void set_size(const Vector2i &p_size);
    Vector2i get_size() const;

protected:
    static void _bind_methods();

private:
    Vector2i size;
};

} // namespace godot
