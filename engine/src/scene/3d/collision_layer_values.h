#pragma once

#include "core/math/layer_bits.h"

#include <godot_cpp/core/error_macros.hpp>

#include <cstdint>

namespace engine {

// set_collision_layer_value and its kin, on collision objects and grid maps alike: the bits with layer number
// p_layer_number set or cleared, and whether it is set. A number outside 1 to 32 is the engine's error; the bits
// stay as they are.
inline uint32_t with_collision_layer_value(uint32_t p_bits, int32_t p_layer_number, bool p_value) {
    ERR_FAIL_COND_V_MSG(!is_layer_number(p_layer_number), p_bits,
                        "Collision layer number must be between 1 and 32 inclusive.");
    return with_layer(p_bits, p_layer_number, p_value);
}

inline bool collision_layer_value(uint32_t p_bits, int32_t p_layer_number) {
    ERR_FAIL_COND_V_MSG(!is_layer_number(p_layer_number), false,
                        "Collision layer number must be between 1 and 32 inclusive.");
    return has_layer(p_bits, p_layer_number);
}

} // namespace engine
