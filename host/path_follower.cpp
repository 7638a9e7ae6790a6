#include "path_follower.h"

#include <algorithm>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// The car turns at about this rate (radians a second) at any speed, so the slower it goes the tighter it turns.
constexpr float TURN_RATE = 0.75f;
constexpr float TOP_SPEED = 34.0f;
constexpr float SLOWEST_CORNER = 3.0f;
// How far ahead the speed looks for turns, and in what steps.
constexpr float SPEED_HORIZON = 45.0f;
constexpr float SPEED_STEP = 2.5f;
// Room the car has to start a turn before the corner.
constexpr float TURN_ROOM = 3.0f;
constexpr float SHORTEST_LOOK_AHEAD = 3.0f;
// Closer to an obstacle than this, a straight line to the look-ahead point scrapes it.
constexpr float LINE_CLEARANCE = 1.2f;
// How near the look-ahead point the car must come on the arc that turns it there.
constexpr float AIM_TOLERANCE = 0.5f;
constexpr float LOOK_AHEAD_CRAWL = 5.0f;
// Steps along the route when looking for what lies on it.
constexpr float ROUTE_SAMPLE = 0.5f;

float angle_between(const Vector2 &a, const Vector2 &b) {
    return std::fabs(std::atan2(a.cross(b), a.dot(b)));
}

bool straight_line_clear(const Vector2 &from, const Vector2 &to, const ClearanceGrid &grid) {
    const int steps = std::max(1, int(from.distance_to(to)));
    for (int i = 1; i <= steps; i++) {
        if (grid.sampled_clearance(from.lerp(to, float(i) / float(steps))) < LINE_CLEARANCE) {
            return false;
        }
    }
    return true;
}

// Room for the routes a level gives, so that following another seldom allocates.
constexpr size_t ROUTE_ROOM = 256;

} // namespace

PathFollower::PathFollower() {
    route.reserve(ROUTE_ROOM);
    along.reserve(ROUTE_ROOM);
}

void PathFollower::follow(const std::vector<Vector2> &new_route) {
    route.assign(new_route.begin(), new_route.end());
    along.assign(route.size(), 0.0f);
    for (size_t i = 1; i < route.size(); i++) {
        along[i] = along[i - 1] + route[i - 1].distance_to(route[i]);
    }
    segment = 0;
}

Guidance PathFollower::guide(const Vector2 &position, const Vector2 &heading, float speed, const ClearanceGrid &grid) {
    Guidance guidance;
    here = project(position, guidance.off_route);
    guidance.remaining = along.back() - here;
    float look_ahead = std::clamp(4.0f + 0.45f * speed, 5.0f, 16.0f);
    guidance.target = point_at(here + look_ahead);
    while (look_ahead > SHORTEST_LOOK_AHEAD && !straight_line_clear(position, guidance.target, grid)) {
        look_ahead *= 0.6f;
        guidance.target = point_at(here + look_ahead);
    }
    guidance.speed = safe_speed(here, heading);
    const Vector2 to_target = guidance.target - position;
    if (to_target.length_squared() > 1e-4f) {
        // Far off the line to the target the car turns on the spot, slowly.
        const float off = angle_between(heading, to_target);
        guidance.speed = std::min(guidance.speed, std::max(SLOWEST_CORNER, TOP_SPEED * (1.0f - off / 1.2f)));
    }
    // The look-ahead point only leads the car back onto the route: it is worth no crawl.
    guidance.speed = std::min(
        guidance.speed, std::max(LOOK_AHEAD_CRAWL, reaching_speed(position, heading, guidance.target, AIM_TOLERANCE)));
    return guidance;
}

std::optional<float> PathFollower::distance_to(const Solid &solid, float margin, float ahead) const {
    if (!has_route()) {
        return std::nullopt;
    }
    const float end = std::min(along.back(), here + ahead);
    for (float distance = here; distance <= end; distance += ROUTE_SAMPLE) {
        const Vector2 point = point_at(distance);
        if (solid.distance_to(godot::Vector3(point.x, solid.transform.origin.y, point.y)) < margin) {
            return distance - here;
        }
    }
    return std::nullopt;
}

// A car that turns at TURN_RATE circles at radius speed / TURN_RATE; a point inside that circle it only goes round.
// The circle that leaves the car along its heading and passes within the tolerance of the point has a radius of at
// most (d^2 - t^2) / (2 (s - t)), with d the distance to the point and s its offset to the side.
float PathFollower::reaching_speed(const Vector2 &position, const Vector2 &heading, const Vector2 &point,
                                   float tolerance) {
    const Vector2 offset = point - position;
    const float side = std::fabs(heading.cross(offset));
    if (side <= tolerance) {
        return TOP_SPEED;
    }
    const float radius = (offset.length_squared() - tolerance * tolerance) / (2.0f * (side - tolerance));
    return std::clamp(TURN_RATE * radius, SLOWEST_CORNER * 0.5f, TOP_SPEED);
}

float PathFollower::project(const Vector2 &position, float &off_route) {
    float best_distance = -1.0f;
    float best_along = along[segment];
    for (size_t i = segment; i + 1 < route.size(); i++) {
        const Vector2 a = route[i];
        const Vector2 ab = route[i + 1] - a;
        const float length_squared = ab.length_squared();
        const float t = length_squared > 0.0f ? std::clamp((position - a).dot(ab) / length_squared, 0.0f, 1.0f) : 0.0f;
        const float distance = position.distance_to(a + ab * t);
        if (best_distance < 0.0f || distance < best_distance) {
            best_distance = distance;
            best_along = along[i] + std::sqrt(length_squared) * t;
            segment = i;
        }
    }
    off_route = std::max(0.0f, best_distance);
    return best_along;
}

Vector2 PathFollower::point_at(float distance) const {
    if (distance >= along.back()) {
        return route.back();
    }
    const size_t i = size_t(std::upper_bound(along.begin(), along.end(), distance) - along.begin());
    const size_t from = i == 0 ? 0 : i - 1;
    const float length = along[from + 1] - along[from];
    const float t = length > 0.0f ? (distance - along[from]) / length : 0.0f;
    return route[from].lerp(route[from + 1], t);
}

Vector2 PathFollower::direction_at(float distance) const {
    const size_t i = size_t(std::upper_bound(along.begin(), along.end(), distance) - along.begin());
    const size_t from = std::min(i == 0 ? 0 : i - 1, route.size() - 2);
    const Vector2 step = route[from + 1] - route[from];
    return step.length_squared() > 0.0f ? step.normalized() : Vector2();
}

// The speed from which each turn ahead can still be made: a turn of angle a needs about speed * a / TURN_RATE
// metres of arc, which must fit in the distance to it.
float PathFollower::safe_speed(float from, const Vector2 &heading) const {
    float speed = TOP_SPEED;
    const float end = std::min(along.back(), from + SPEED_HORIZON);
    for (float distance = from + SPEED_STEP; distance < end; distance += SPEED_STEP) {
        const float turn = angle_between(heading, direction_at(distance));
        if (turn > 0.05f) {
            speed = std::min(speed, TURN_RATE * (distance - from + TURN_ROOM) / turn);
        }
    }
    return std::max(speed, SLOWEST_CORNER);
}

} // namespace host
