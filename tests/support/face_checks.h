#pragma once

// Checks on triangle lists, three points each, as the layer's faces come.

#include <godot_cpp/variant/vector3.hpp>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace face_checks {

using Point = std::tuple<real_t, real_t, real_t>;

inline Point key(const godot::Vector3 &p_point) {
    return {p_point.x, p_point.y, p_point.z};
}

// Directed edges that do not meet their reverse exactly once: 0 for a closed surface whose triangles all turn the
// same way.
inline int open_edges(const std::vector<godot::Vector3> &p_faces) {
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t i = 0; i < p_faces.size(); i += 3) {
        for (size_t corner = 0; corner < 3; corner++) {
            edges[{key(p_faces[i + corner]), key(p_faces[i + (corner + 1) % 3])}]++;
        }
    }
    int open = 0;
    for (const auto &[edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            open++;
        }
    }
    return open;
}

// The engine's front-face normal of triangle (a, b, c).
inline godot::Vector3 front_normal(const godot::Vector3 &p_a, const godot::Vector3 &p_b, const godot::Vector3 &p_c) {
    return (p_a - p_c).cross(p_a - p_b);
}

// Triangles whose front does not face away from p_inside.
inline int facing_inward(const std::vector<godot::Vector3> &p_faces, const godot::Vector3 &p_inside) {
    int inward = 0;
    for (size_t i = 0; i < p_faces.size(); i += 3) {
        const godot::Vector3 centroid = (p_faces[i] + p_faces[i + 1] + p_faces[i + 2]) / 3;
        if (front_normal(p_faces[i], p_faces[i + 1], p_faces[i + 2]).dot(centroid - p_inside) <= 0) {
            inward++;
        }
    }
    return inward;
}

// The volume a closed surface encloses, negative when its faces look inwards.
inline double enclosed_volume(const std::vector<godot::Vector3> &p_faces) {
    double volume = 0;
    for (size_t i = 0; i + 2 < p_faces.size(); i += 3) {
        const godot::Vector3 &a = p_faces[i];
        volume += double(a.dot(front_normal(a, p_faces[i + 1], p_faces[i + 2]))) / 6;
    }
    return volume;
}

} // namespace face_checks
