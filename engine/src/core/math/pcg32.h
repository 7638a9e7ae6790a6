#pragma once

#include <cstdint>

namespace engine::math {

// The PCG32 generator's constants; the engine draws from the default stream.
constexpr uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;
constexpr uint64_t PCG_DEFAULT_INCREMENT = 1442695040888963407ULL;

} // namespace engine::math
