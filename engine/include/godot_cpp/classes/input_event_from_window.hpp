/*
 * Adds to an input event the id of a window, 0 until set, for the event kinds derived from it.
 */
#pragma once

#include <godot_cpp/classes/input_event.hpp>

namespace godot {

class InputEventFromWindow : public InputEvent {
    GDCLASS(InputEventFromWindow, InputEvent)

public:
    InputEventFromWindow() = default;

    void set_window_id(int64_t p_id);
    int64_t get_window_id() const;

protected:
    static void _bind_methods();

private:
    int64_t window_id = 0;
};

} // namespace godot
