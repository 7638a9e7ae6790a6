#pragma once

#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/ref.hpp>

#include <cstdint>

namespace godot {

// A generator of its owner's own, never seeded by the game, so it starts from the engine's seeding;
// it picks an index below a count.
class RandomIndex {
public:
    RandomIndex();

    // The next randi() modulo count; count must be positive.
    uint32_t below(uint32_t count);

private:
    // Held by reference: an engine object made as a plain member would never be released.
    Ref<RandomNumberGenerator> rng;
};

} // namespace godot
