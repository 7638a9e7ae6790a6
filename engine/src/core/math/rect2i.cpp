/*
 * Implements the integer rectangle in the same way as Rect2: each geometric query builds an
 * AxisBox, here over Vector2i, and results that are rectangles are converted back. Growing is done
 * on position and size directly, and the in-place variants assign what their const counterparts
 * return.
 */
#include <godot_cpp/variant/rect2i.hpp>

#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/string.hpp>

#include "core/math/axis_box.h"
#include "core/math/component_text.h"

namespace godot {

namespace {

engine::AxisBox<Vector2i> box_of(const Rect2i &p_rect) {
    return {p_rect.position, p_rect.size};
}

Rect2i rect_of(const engine::AxisBox<Vector2i> &p_box) {
    return Rect2i(p_box.position, p_box.size);
}

} // namespace

bool Rect2i::has_point(const Point2i &p_point) const {
    return box_of(*this).has_point(p_point, false);
}

// The border flag that Rect2 leaves to its caller is fixed to false here.
bool Rect2i::intersects(const Rect2i &p_rect) const {
    return box_of(*this).intersects(box_of(p_rect), false);
}

bool Rect2i::encloses(const Rect2i &p_rect) const {
    return box_of(*this).encloses(box_of(p_rect));
}

Rect2i Rect2i::intersection(const Rect2i &p_rect) const {
    return rect_of(box_of(*this).intersection(box_of(p_rect)));
}

Rect2i Rect2i::merge(const Rect2i &p_rect) const {
    return rect_of(box_of(*this).merge(box_of(p_rect)));
}

Rect2i Rect2i::expand(const Vector2i &p_vector) const {
    return rect_of(box_of(*this).expand(p_vector));
}

void Rect2i::expand_to(const Vector2i &p_vector) {
    *this = expand(p_vector);
}

Rect2i Rect2i::abs() const {
    return rect_of(box_of(*this).abs());
}

Rect2i Rect2i::grow(int p_amount) const {
    return grow_individual(p_amount, p_amount, p_amount, p_amount);
}

void Rect2i::grow_by(int p_amount) {
    *this = grow(p_amount);
}

// Each size component gains two amounts while the corner moves by one. The sums are plain int
// arithmetic, so they must stay in range.
Rect2i Rect2i::grow_individual(int p_left, int p_top, int p_right, int p_bottom) const {
    return Rect2i(position.x - p_left, position.y - p_top, size.width + p_left + p_right,
                  size.height + p_top + p_bottom);
}

Rect2i::operator String() const {
    return engine::labelled_text({{"P", position}, {"S", size}});
}

Rect2i::operator Rect2() const {
    return Rect2(position, size);
}

} // namespace godot
