#pragma once

#include <cstdint>
#include <optional>

namespace engine::math {

// Where new generators take their seeds: drawn from a fixed seed when one is set, else random.
void set_seed_source(std::optional<uint64_t> p_seed);
uint64_t next_random_seed();

} // namespace engine::math
