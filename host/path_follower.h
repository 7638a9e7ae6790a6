#pragma once

#include "clearance_grid.h"

#include <godot_cpp/variant/vector2.hpp>

#include <optional>
#include <vector>

namespace host {

// Where to steer and how fast to go, for one frame.
struct Guidance {
    godot::Vector2 target;
    float speed = 0.0f;
    // Along the route, from the car's place on it to its end.
    float remaining = 0.0f;
    // How far the car is from the route.
    float off_route = 0.0f;
};

// Follows a route with a look-ahead point that the car can reach in a straight line, and slows ahead of the turns
// the car cannot make at speed.
class PathFollower {
public:
    PathFollower();
    void follow(const std::vector<godot::Vector2> &new_route);
    bool has_route() const { return route.size() >= 2; }
    Guidance guide(const godot::Vector2 &position, const godot::Vector2 &heading, float speed,
                   const ClearanceGrid &grid);
    // The fastest speed at which the car, turning from its heading, still passes within the tolerance of the point.
    // How far along the route from where the car was last guided, looking no further than the given length, the
    // route first comes within the margin of the solid.
    std::optional<float> distance_to(const Solid &solid, float margin, float ahead) const;
    static float reaching_speed(const godot::Vector2 &position, const godot::Vector2 &heading,
                                const godot::Vector2 &point, float tolerance);

private:
    std::vector<godot::Vector2> route;
    // Distance along the route to each of its points.
    std::vector<float> along;
    size_t segment = 0;
    // Where along the route the car was last guided from.
    float here = 0.0f;

    float project(const godot::Vector2 &position, float &off_route);
    godot::Vector2 point_at(float distance) const;
    godot::Vector2 direction_at(float distance) const;
    float safe_speed(float from, const godot::Vector2 &heading) const;
};

} // namespace host
