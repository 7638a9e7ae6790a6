/*
 * Implements the floating-point rectangle by converting it to an AxisBox, running the operation
 * there and converting the result back, so containment, overlap and merging use the same template
 * as the integer rectangle. Growing, comparison and text work directly on position and size. The
 * in-place variants assign the result of their const counterparts.
 */
#include <godot_cpp/variant/rect2.hpp>

#include <godot_cpp/variant/rect2i.hpp>
#include <godot_cpp/variant/string.hpp>

#include "core/math/axis_box.h"
#include "core/math/component_text.h"

namespace godot {

namespace {

engine::AxisBox<Vector2> box_of(const Rect2 &p_rect) {
    return {p_rect.position, p_rect.size};
}

Rect2 rect_of(const engine::AxisBox<Vector2> &p_box) {
    return Rect2(p_box.position, p_box.size);
}

} // namespace

bool Rect2::has_point(const Point2 &p_point) const {
    return box_of(*this).has_point(p_point, false);
}

bool Rect2::intersects(const Rect2 &p_rect, bool p_include_borders) const {
    return box_of(*this).intersects(box_of(p_rect), p_include_borders);
}

bool Rect2::encloses(const Rect2 &p_rect) const {
    return box_of(*this).encloses(box_of(p_rect));
}

Rect2 Rect2::intersection(const Rect2 &p_rect) const {
    return rect_of(box_of(*this).intersection(box_of(p_rect)));
}

Rect2 Rect2::merge(const Rect2 &p_rect) const {
    return rect_of(box_of(*this).merge(box_of(p_rect)));
}

Rect2 Rect2::expand(const Vector2 &p_vector) const {
    return rect_of(box_of(*this).expand(p_vector));
}

void Rect2::expand_to(const Vector2 &p_vector) {
    *this = expand(p_vector);
}

Rect2 Rect2::abs() const {
    return rect_of(box_of(*this).abs());
}

Rect2 Rect2::grow(real_t p_amount) const {
    return grow_individual(p_amount, p_amount, p_amount, p_amount);
}

void Rect2::grow_by(real_t p_amount) {
    *this = grow(p_amount);
}

// Moving the corner out by left and top also moves the far edges, so the size gains the amounts of
// both sides: growing position (10, 10), size (20, 20) by 5 gives (5, 5) and (30, 30).
Rect2 Rect2::grow_individual(real_t p_left, real_t p_top, real_t p_right, real_t p_bottom) const {
    return Rect2(position.x - p_left, position.y - p_top, size.width + p_left + p_right,
                 size.height + p_top + p_bottom);
}

bool Rect2::is_equal_approx(const Rect2 &p_rect) const {
    return position.is_equal_approx(p_rect.position) && size.is_equal_approx(p_rect.size);
}

bool Rect2::is_finite() const {
    return position.is_finite() && size.is_finite();
}

Rect2::operator String() const {
    return engine::labelled_text({{"P", position}, {"S", size}});
}

// Position and size are truncated separately, so position 0.6 with size 0.6 becomes 0 and 0.
Rect2::operator Rect2i() const {
    return Rect2i(position, size);
}

} // namespace godot
