#pragma once

#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace engine::input {

// What a player's hands do, made into the events the engine would receive, and sent at once.

// The first key mapped to the action goes down (an action event when it has no key); a held one repeats as echo.
void press_action(const godot::StringName &p_action);
// The event that lets go of what press_action holds down.
void release_action(const godot::StringName &p_action);
void move_mouse(godot::Vector2 p_relative);
// Forgets every action and everything held, so that each runtime starts clean.
void reset();

} // namespace engine::input
