#pragma once

namespace engine {

// The box logic Rect2, Rect2i and AABB share: a position and a size along V::AXIS_COUNT axes.
template <class V> struct AxisBox {
    V position;
    V size;

    V end() const { return position + size; }

    // The far faces are inside only when p_include_end: a Rect2 leaves them out, an AABB keeps them.
    bool has_point(const V &p_point, bool p_include_end) const {
        const V far = end();
        for (int axis = 0; axis < V::AXIS_COUNT; axis++) {
            if (p_point[axis] < position[axis]) {
                return false;
            }
            if (p_include_end ? p_point[axis] > far[axis] : p_point[axis] >= far[axis]) {
                return false;
            }
        }
        return true;
    }

    // Boxes that only touch intersect only when p_include_borders.
    bool intersects(const AxisBox &p_other, bool p_include_borders) const {
        const V far = end();
        const V other_far = p_other.end();
        for (int axis = 0; axis < V::AXIS_COUNT; axis++) {
            if (p_include_borders ? (position[axis] > other_far[axis] || far[axis] < p_other.position[axis])
                                  : (position[axis] >= other_far[axis] || far[axis] <= p_other.position[axis])) {
                return false;
            }
        }
        return true;
    }

    bool encloses(const AxisBox &p_other) const {
        const V far = end();
        const V other_far = p_other.end();
        for (int axis = 0; axis < V::AXIS_COUNT; axis++) {
            if (p_other.position[axis] < position[axis] || other_far[axis] > far[axis]) {
                return false;
            }
        }
        return true;
    }

    AxisBox merge(const AxisBox &p_other) const {
        const V begin = position.min(p_other.position);
        return AxisBox{begin, end().max(p_other.end()) - begin};
    }

    // Empty (all zero) when the boxes do not overlap.
    AxisBox intersection(const AxisBox &p_other) const {
        if (!intersects(p_other, false)) {
            return AxisBox{V(), V()};
        }
        const V begin = position.max(p_other.position);
        return AxisBox{begin, end().min(p_other.end()) - begin};
    }

    AxisBox expand(const V &p_point) const {
        const V begin = position.min(p_point);
        return AxisBox{begin, end().max(p_point) - begin};
    }

    // The same box with a non-negative size.
    AxisBox abs() const { return AxisBox{position + size.min(V()), size.abs()}; }
};

} // namespace engine
