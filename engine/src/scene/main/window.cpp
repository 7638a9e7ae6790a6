/*
 * Stores a window's size in whole units and hands each accepted size to its viewport side as the
 * visible size, so the two agree from construction on.
 */
#include <godot_cpp/classes/window.hpp>

#include "scene/main/viewport_access.h"

#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

// The engine's default for a window the project does not size.
const Vector2i DEFAULT_SIZE(100, 100);

} // namespace

Window::Window() {
    set_size(DEFAULT_SIZE);
}

Window::~Window() = default;

void Window::set_size(const Vector2i &p_size) {
    ERR_FAIL_COND_MSG(p_size.x < 0 || p_size.y < 0, "A window's size can't be negative.");
    size = p_size;
    // Comes after size is stored: this may emit "size_changed", and handlers may call get_size.
    engine::ViewportAccess::set_visible_size(*this, Size2(float(p_size.x), float(p_size.y)));
}

Vector2i Window::get_size() const {
    return size;
}

void Window::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_size", "size"), &Window::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &Window::get_size);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2I, "size"), "set_size", "get_size");
}

} // namespace godot
