/*
 * Describes an integer rectangle by a corner and a size, and derives the end, centre and area from
 * them on demand. Only position and size are stored, so moving the corner with set_position moves
 * the end too.
 */
#pragma once

#include <godot_cpp/variant/vector2i.hpp>

namespace godot {

class String;
// Rect2 and Rect2i convert to each other, so each header only forward-declares the other type and
// avoids a circular include.
struct Rect2;

// Rect2 with integer coordinates, for pixels and grid cells.
struct Rect2i {
    Point2i position;
    Size2i size;

    inline const Point2i &get_position() const { return position; }
    inline void set_position(const Point2i &p_position) { position = p_position; }
    inline const Size2i &get_size() const { return size; }
    inline void set_size(const Size2i &p_size) { size = p_size; }
    inline Vector2i get_end() const { return position + size; }
    // Keeps the corner and changes the size: position (2, 3) with end (10, 7) gives size (8, 4).
    // An end before the corner gives a negative size.
    inline void set_end(const Vector2i &p_end) { size = p_end - position; }
    // Integer division drops the half: position (1, 1) and size (5, 4) give (3, 3).
    inline Vector2i get_center() const { return position + size / 2; }

    // Widens before multiplying, since 70000 x 70000 is 4,900,000,000 and exceeds 32 bits.
    inline int64_t get_area() const { return int64_t(size.width) * size.height; }
    inline bool has_area() const { return size.x > 0 && size.y > 0; }

    // The far edges are outside.
    bool has_point(const Point2i &p_point) const;
    // Rectangles that only touch do not intersect.
    bool intersects(const Rect2i &p_rect) const;
    bool encloses(const Rect2i &p_rect) const;
    Rect2i intersection(const Rect2i &p_rect) const;
    Rect2i merge(const Rect2i &p_rect) const;
    Rect2i expand(const Vector2i &p_vector) const;
    void expand_to(const Vector2i &p_vector);
    Rect2i abs() const;

    Rect2i grow(int p_amount) const;
    void grow_by(int p_amount);
    Rect2i grow_individual(int p_left, int p_top, int p_right, int p_bottom) const;

    inline bool operator==(const Rect2i &p_rect) const { return position == p_rect.position && size == p_rect.size; }
    inline bool operator!=(const Rect2i &p_rect) const { return !(*this == p_rect); }

    operator String() const;
    operator Rect2() const;

    Rect2i() {}
    Rect2i(int32_t p_x, int32_t p_y, int32_t p_width, int32_t p_height) : position(p_x, p_y), size(p_width, p_height) {}
    Rect2i(const Point2i &p_position, const Size2i &p_size) : position(p_position), size(p_size) {}
};

} // namespace godot
