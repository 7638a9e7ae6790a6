#pragma once

#include <godot_cpp/classes/ref.hpp>

namespace godot {
class InputEvent;
} // namespace godot

namespace engine::input {

// Where Input sends each event after updating its state; the main loop points it at the root viewport.
using EventDispatch = void (*)(const godot::Ref<godot::InputEvent> &p_event);

void set_event_dispatch(EventDispatch p_dispatch);

} // namespace engine::input
