#pragma once

#include <cstdint>

namespace engine::os {

// The engine's tick clock, in microseconds since start; the main loop moves it.
uint64_t get_ticks_usec();
void set_ticks_usec(uint64_t p_usec);

} // namespace engine::os
