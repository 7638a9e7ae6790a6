/*
 * Turns the shape pairs found in a step into events for those that began or ceased to touch. A
 * step is begin_step, the adds, then end_step, which compares with the step before. previous is
 * kept sorted and without duplicates, last_found in the order the pairs came.
 */
#include "servers/physics_3d/shape_pair_tracker.h"

#include <algorithm>

namespace engine::physics {

namespace {

// Appends, as events, the pairs of the sorted p_from that the sorted p_without lacks.
void append_missing(const std::vector<ShapePair> &p_from, const std::vector<ShapePair> &p_without,
                    const godot::RID &p_target, uint32_t p_target_epoch, bool p_touching,
                    std::vector<ShapePairEvent> &r_events) {
    // One walk over both lists, which works because both are sorted. From {A, B} to {B, C}, A ends
    // and C begins.
    auto other = p_without.begin();
    for (const ShapePair &pair : p_from) {
        while (other != p_without.end() && *other < pair) {
            ++other;
        }
        if (other == p_without.end() || !(*other == pair)) {
            r_events.push_back(ShapePairEvent{p_target, p_target_epoch, pair, p_touching});
        }
    }
}

} // namespace

void ShapePairTracker::begin_step() {
    current.clear();
}

void ShapePairTracker::add(const ShapePair &p_pair) {
    current.push_back(p_pair);
}

void ShapePairTracker::add_all(const std::vector<ShapePair> &p_pairs) {
    current.insert(current.end(), p_pairs.begin(), p_pairs.end());
}

void ShapePairTracker::end_step(const godot::RID &p_target, uint32_t p_target_epoch,
                                std::vector<ShapePairEvent> &r_events) {
    // Steady overlaps come in the same order step after step, which spares the sort.
    if (current == last_found) {
        return;
    }
    // Copied before the sort, since the next step's pairs are compared unsorted.
    last_found = current;
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    append_missing(previous, current, p_target, p_target_epoch, false, r_events);
    append_missing(current, previous, p_target, p_target_epoch, true, r_events);
    previous.swap(current);
}

void ShapePairTracker::clear() {
    // Reports no ends; pairs found afterwards begin anew.
    previous.clear();
    current.clear();
    last_found.clear();
}

} // namespace engine::physics
