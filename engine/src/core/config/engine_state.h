#pragma once

#include <cstdint>

namespace engine::config {

// What the running engine is doing, written by the main loop and read through godot::Engine.
struct EngineState {
    bool editor_hint = false;
    int32_t physics_ticks_per_second = 60;
    uint64_t physics_frames = 0;
    uint64_t process_frames = 0;
    bool in_physics_frame = false;
};

EngineState &engine_state();

} // namespace engine::config
