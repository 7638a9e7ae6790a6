/*
 * Gives an event a window id, held as a plain number that is neither checked nor looked up here,
 * and exposes it to scripts as the window_id property.
 */
#include <godot_cpp/classes/input_event_from_window.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void InputEventFromWindow::set_window_id(int64_t p_id) {
    window_id = p_id;
}

int64_t InputEventFromWindow::get_window_id() const {
    return window_id;
}

void InputEventFromWindow::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_window_id", "id"), &InputEventFromWindow::set_window_id);
    ClassDB::bind_method(D_METHOD("get_window_id"), &InputEventFromWindow::get_window_id);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "window_id"), "set_window_id", "get_window_id");
}

} // namespace godot
