#pragma once

namespace engine {

// Timer, and the curve, path and follower that move nodes along a curve.
void register_timer_and_path_types();

} // namespace engine
