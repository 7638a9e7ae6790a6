/*
 * Predicts the car's path under a set of keys and picks the keys that leave the most room to the
 * bursts. dodge scores the wanted keys with margin and, only if they leave no room, scores six
 * combinations of steering and accelerator the same way. Nothing is kept between calls, so each
 * frame decides afresh.
 */
#include "burst_dodger.h"

#include "flat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

constexpr float STEP = 0.05f;
constexpr float HORIZON = 1.6f;
constexpr float ACCELERATION = 20.0f;
constexpr float ENGINE_BRAKE = 30.0f;
constexpr float TOP_SPEED = 40.0f;
constexpr float STEER_RATE = 0.72f;
// A burst's sphere and the reach of the car's body from its middle.
constexpr float BURST_RADIUS = 3.0f;
constexpr float CAR_REACH = 1.5f;
// Closer to a wall than this the car scrapes it; that is worse than a near miss but better than a hit.
constexpr float WALL_CLEARANCE = 1.0f;
// A path with 3 m of room that scrapes scores 1, and so loses to a clean one with 1.5 m.
constexpr float WALL_PENALTY = 2.0f;

} // namespace

float BurstDodger::margin(const CarView &car, const Controls &controls, const std::vector<Burst> &bursts, double now,
                          const ClearanceGrid &grid) {
    Vector2 position = flat(car.position);
    float heading = std::atan2(car.forward.x, car.forward.z);
    float speed = std::max(0.0f, car.forward_speed);
    const int steer = controls.left ? 1 : (controls.right ? -1 : 0);
    // The result when no burst is active along the path: 12, or 10 after a scrape. A wall alone
    // therefore never sets off a dodge.
    float least = BURST_RADIUS * 4.0f;
    bool scraped = false;
    for (float t = STEP; t <= HORIZON; t += STEP) {
        // From 30 m/s, one step gives 31 with the accelerator held and 28.5 without.
        speed = controls.accelerate ? std::min(TOP_SPEED, speed + ACCELERATION * STEP)
                                    : std::max(0.0f, speed - ENGINE_BRAKE * STEP);
        if (speed > 0.1f) {
            heading += float(steer) * STEER_RATE * STEP;
        }
        position += Vector2(std::sin(heading), std::cos(heading)) * speed * STEP;
        scraped = scraped || grid.sampled_clearance(position) < WALL_CLEARANCE;
        const double at = now + double(t);
        for (const Burst &burst : bursts) {
            // Room counts only while the burst is active, so a path may cross its place before or
            // after. At 6 m from the centre the room is 6 - 3 - 1.5 = 1.5.
            if (at >= burst.from && at <= burst.until) {
                least = std::min(least, position.distance_to(burst.center) - BURST_RADIUS - CAR_REACH);
            }
        }
    }
    return least - (scraped ? WALL_PENALTY : 0.0f);
}

std::optional<Controls> BurstDodger::dodge(const CarView &car, const Controls &wanted, const std::vector<Burst> &bursts,
                                           double now, const ClearanceGrid &grid) {
    if (bursts.empty() || margin(car, wanted, bursts, now, grid) > 0.0f) {
        return std::nullopt;
    }
    Controls best = wanted;
    float widest = margin(car, wanted, bursts, now, grid);
    for (const bool accelerate : {true, false}) {
        for (const int steer : {-1, 0, 1}) {
            Controls choice;
            choice.accelerate = accelerate;
            choice.left = steer > 0;
            choice.right = steer < 0;
            const float room = margin(car, choice, bursts, now, grid);
            // Only a strictly better choice replaces the wanted keys, so a tie keeps them. The
            // result may still have no room: it is the best of those tried.
            if (room > widest) {
                widest = room;
                best = choice;
            }
        }
    }
    return best;
}

} // namespace host
