#pragma once

#include <cstdint>

namespace engine {

// Layer numbers, as the editor shows them, run from 1 to 32; layer n is bit n - 1.
inline bool is_layer_number(int32_t p_layer_number) {
    return p_layer_number >= 1 && p_layer_number <= 32;
}

inline bool has_layer(uint32_t p_bits, int32_t p_layer_number) {
    return (p_bits & (1u << uint32_t(p_layer_number - 1))) != 0;
}

inline uint32_t with_layer(uint32_t p_bits, int32_t p_layer_number, bool p_value) {
    const uint32_t bit = 1u << uint32_t(p_layer_number - 1);
    return p_value ? (p_bits | bit) : (p_bits & ~bit);
}

} // namespace engine
