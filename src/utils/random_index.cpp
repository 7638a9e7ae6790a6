/*
 * Draws indexes from an engine generator that the constructor must create first.
 */
#include "utils/random_index.h"

namespace godot {

RandomIndex::RandomIndex() {
    rng.instantiate();
}

uint32_t RandomIndex::below(uint32_t count) {
    return rng->randi() % count;
}

} // namespace godot
