#pragma once

#include <godot_cpp/variant/rid.hpp>

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine::physics {

// A shape of another object touching a shape of this one. The epoch tells one stay of the other object
// in the space from the next, so a pair never survives the other object leaving.
struct ShapePair {
    godot::RID other;
    uint32_t other_epoch = 0;
    int32_t other_shape = 0;
    int32_t local_shape = 0;

    bool operator<(const ShapePair &p_pair) const {
        return std::tie(other, other_epoch, other_shape, local_shape) <
               std::tie(p_pair.other, p_pair.other_epoch, p_pair.other_shape, p_pair.local_shape);
    }
    bool operator==(const ShapePair &p_pair) const {
        return other == p_pair.other && other_epoch == p_pair.other_epoch && other_shape == p_pair.other_shape &&
               local_shape == p_pair.local_shape;
    }
};

// A pair of a target object that started or stopped touching, waiting to be reported.
struct ShapePairEvent {
    godot::RID target;
    uint32_t target_epoch = 0;
    ShapePair pair;
    bool touching = false;
};

// The pairs an object touched in the last step and in this one. Buffers are reused, so steady contact
// costs no allocation.
class ShapePairTracker {
public:
    void begin_step();
    void add(const ShapePair &p_pair);
    void add_all(const std::vector<ShapePair> &p_pairs);
    // Appends the pairs that stopped touching, then those that started, and keeps this step's pairs.
    void end_step(const godot::RID &p_target, uint32_t p_target_epoch, std::vector<ShapePairEvent> &r_events);
    // Forgets every pair without reporting anything.
    void clear();

private:
    // Sorted, without repeats.
    std::vector<ShapePair> previous;
    std::vector<ShapePair> current;
    // The last step's pairs as they came, before sorting: the same again means nothing changed.
    std::vector<ShapePair> last_found;
};

} // namespace engine::physics
