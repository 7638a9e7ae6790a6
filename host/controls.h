#pragma once

namespace host {

// The driving keys a player holds in a frame.
struct Controls {
    bool accelerate = false;
    bool brake = false;
    bool left = false;
    bool right = false;
};

} // namespace host
