#include "core/math/polygon_triangulation.h"

#include <algorithm>

namespace engine {

using godot::Vector2;

namespace {

double cross(const Vector2 &p_origin, const Vector2 &p_a, const Vector2 &p_b) {
    return double(p_a.x - p_origin.x) * double(p_b.y - p_origin.y) -
           double(p_a.y - p_origin.y) * double(p_b.x - p_origin.x);
}

// Inside the counter-clockwise triangle or on its border.
bool in_triangle(const Vector2 &p_point, const Vector2 &p_a, const Vector2 &p_b, const Vector2 &p_c) {
    return cross(p_a, p_b, p_point) >= 0 && cross(p_b, p_c, p_point) >= 0 && cross(p_c, p_a, p_point) >= 0;
}

// Whether the corner at position p_at of the counter-clockwise outline is an ear: convex, and no other corner of
// the outline in the triangle it cuts off (corners at the same place as one of the triangle's do not count).
bool is_ear(const std::vector<Vector2> &p_polygon, const std::vector<int32_t> &p_outline, size_t p_at) {
    const size_t count = p_outline.size();
    const Vector2 &a = p_polygon[p_outline[(p_at + count - 1) % count]];
    const Vector2 &b = p_polygon[p_outline[p_at]];
    const Vector2 &c = p_polygon[p_outline[(p_at + 1) % count]];
    if (cross(a, b, c) <= 0) {
        return false;
    }
    for (const int32_t index : p_outline) {
        const Vector2 &point = p_polygon[index];
        if (point != a && point != b && point != c && in_triangle(point, a, b, c)) {
            return false;
        }
    }
    return true;
}

} // namespace

double twice_signed_area(const std::vector<Vector2> &p_polygon) {
    double area = 0;
    for (size_t i = 0; i < p_polygon.size(); i++) {
        const Vector2 &a = p_polygon[i];
        const Vector2 &b = p_polygon[(i + 1) % p_polygon.size()];
        area += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return area;
}

std::vector<int32_t> triangulate_polygon(const std::vector<Vector2> &p_polygon) {
    const double area = twice_signed_area(p_polygon);
    if (p_polygon.size() < 3 || area == 0) {
        return {};
    }
    std::vector<int32_t> outline(p_polygon.size());
    for (size_t i = 0; i < outline.size(); i++) {
        outline[i] = int32_t(i);
    }
    if (area < 0) {
        std::reverse(outline.begin(), outline.end());
    }
    std::vector<int32_t> triangles;
    while (outline.size() > 3) {
        size_t at = 0;
        while (at < outline.size() && !is_ear(p_polygon, outline, at)) {
            at++;
        }
        if (at == outline.size()) {
            // No ear: the edges cross, or what is left lies on one line.
            return {};
        }
        const size_t count = outline.size();
        triangles.insert(triangles.end(), {outline[(at + count - 1) % count], outline[at], outline[(at + 1) % count]});
        outline.erase(outline.begin() + std::ptrdiff_t(at));
    }
    if (cross(p_polygon[outline[0]], p_polygon[outline[1]], p_polygon[outline[2]]) <= 0) {
        return {};
    }
    triangles.insert(triangles.end(), outline.begin(), outline.end());
    if (area < 0) {
        // Turned back to the polygon's own way round.
        for (size_t i = 0; i < triangles.size(); i += 3) {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    return triangles;
}

} // namespace engine
