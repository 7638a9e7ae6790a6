#pragma once

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace godot {

class String;
struct Rect2i;

// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Most queries
// expect a non-negative size; abs() gives one.
struct Rect2 {
    Point2 position;
    Size2 size;

    inline const Point2 &get_position() const { return position; }
    inline void set_position(const Point2 &p_position) { position = p_position; }
    inline const Size2 &get_size() const { return size; }
    inline void set_size(const Size2 &p_size) { size = p_size; }
    inline Vector2 get_end() const { return position + size; }
    inline void set_end(const Vector2 &p_end) { size = p_end - position; }
    inline Vector2 get_center() const { return position + size * 0.5f; }

    inline real_t get_area() const { return size.width * size.height; }
    inline bool has_area() const { return size.x > 0 && size.y > 0; }

    // The far edges are outside.
    bool has_point(const Point2 &p_point) const;
    // Rectangles that only touch intersect only when borders are included.
    bool intersects(const Rect2 &p_rect, bool p_include_borders = false) const;
    bool encloses(const Rect2 &p_rect) const;
    Rect2 intersection(const Rect2 &p_rect) const;
    Rect2 merge(const Rect2 &p_rect) const;
    Rect2 expand(const Vector2 &p_vector) const;
    void expand_to(const Vector2 &p_vector);
    Rect2 abs() const;

    // Grows every side outwards; a negative amount shrinks.
    Rect2 grow(real_t p_amount) const;
    void grow_by(real_t p_amount);
    Rect2 grow_individual(real_t p_left, real_t p_top, real_t p_right, real_t p_bottom) const;

    bool is_equal_approx(const Rect2 &p_rect) const;
    bool is_finite() const;
    inline bool operator==(const Rect2 &p_rect) const { return position == p_rect.position && size == p_rect.size; }
    inline bool operator!=(const Rect2 &p_rect) const { return !(*this == p_rect); }

    operator String() const;
    operator Rect2i() const;

    Rect2() {}
    Rect2(real_t p_x, real_t p_y, real_t p_width, real_t p_height) : position(p_x, p_y), size(p_width, p_height) {}
    Rect2(const Point2 &p_position, const Size2 &p_size) : position(p_position), size(p_size) {}
};

} // namespace godot
