#pragma once

#include <godot_cpp/classes/base_button.hpp>

namespace engine {

// The two halves of a click on a button, which the runtime's press_button delivers.
struct BaseButtonAccess {
    static void press(godot::BaseButton &p_button) { p_button._on_action_event(true); }
    static void release(godot::BaseButton &p_button) { p_button._on_action_event(false); }
};

} // namespace engine
