/*
 * Keeps a number within limits and announces changes by signal. Each new value passes through
 * _set_value_quietly, which snaps, rounds and clamps it, and set_value adds the value_changed
 * signal. The setters for minimum, maximum and page end in _bounds_changed, which applies the
 * current value again under the new limits. The ratio methods translate between the value and a 0
 * to 1 scale, linear or exponential. The step, the rounding switch and the two allow flags don't
 * touch the stored value; they count from the next write on.
 */
#include <godot_cpp/classes/range.hpp>

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>
#include <cmath>

namespace godot {

Range::Range() = default;

Range::~Range() = default;

// Returns true only if the stored value changed, which decides whether set_value emits. Clamping
// comes last so that snapping can't push the value past a limit: with limits 0 and 10, step 4 and
// no page, an input of 10 snaps to 12 and is clamped back to 10, although 10 is no multiple of the
// step.
bool Range::_set_value_quietly(double p_value) {
    // A NaN would fail each comparison below and end up stored, so it is turned away here along
    // with infinities.
    if (!std::isfinite(p_value)) {
        return false;
    }
    if (step > 0) {
        // Steps are counted from min_value, not from zero: with minimum 1 and step 3, an input of
        // 6 becomes round(5 / 3) * 3 + 1 = 7.
        p_value = std::round((p_value - min_value) / step) * step + min_value;
    }
    if (rounded) {
        p_value = std::round(p_value);
    }
    // The page takes up the top of the range, so with maximum 100 and page 20 the value stops at
    // 80.
    if (!allow_greater && p_value > max_value - page) {
        p_value = max_value - page;
    }
    if (!allow_lesser && p_value < min_value) {
        p_value = min_value;
    }
    if (value == p_value) {
        return false;
    }
    value = p_value;
    return true;
}

void Range::set_value(double p_value) {
    if (_set_value_quietly(p_value)) {
        emit_signal("value_changed", value);
    }
}

void Range::set_value_no_signal(double p_value) {
    _set_value_quietly(p_value);
}

void Range::_bounds_changed() {
    // std::clamp needs ordered bounds. They hold because set_min lifts the maximum along with it
    // and set_max won't go below the minimum.
    page = std::clamp(page, 0.0, max_value - min_value);
    // A value_changed handler may free this object, so the id is read beforehand and looked up
    // again before the second signal touches the object.
    const uint64_t id = get_instance_id();
    set_value(value);
    if (ObjectDB::get_instance(id) != nullptr) {
        emit_signal("changed");
    }
}

double Range::get_value() const {
    return value;
}

double Range::get_min() const {
    return min_value;
}

double Range::get_max() const {
    return max_value;
}

double Range::get_step() const {
    return step;
}

double Range::get_page() const {
    return page;
}

void Range::set_min(double p_minimum) {
    if (min_value == p_minimum) {
        return;
    }
    min_value = p_minimum;
    // Raising the minimum past the maximum drags the maximum along: limits 0 and 10 with a new
    // minimum of 20 become 20 and 20.
    max_value = std::max(max_value, min_value);
    _bounds_changed();
}

void Range::set_max(double p_maximum) {
    // The request is limited before the comparison, so asking for less than the minimum when both
    // limits are already equal emits nothing.
    const double maximum = std::max(p_maximum, min_value);
    if (max_value == maximum) {
        return;
    }
    max_value = maximum;
    _bounds_changed();
}

void Range::set_step(double p_step) {
    if (step == p_step) {
        return;
    }
    step = p_step;
    emit_signal("changed");
}

void Range::set_page(double p_pagesize) {
    const double size = std::clamp(p_pagesize, 0.0, max_value - min_value);
    if (page == size) {
        return;
    }
    page = size;
    _bounds_changed();
}

// Along an exponential scale from min_value when exp_edit is on (and min_value is positive).
double Range::get_as_ratio() const {
    // Equal limits would make the divisions below divide by zero; such a range counts as full.
    if (Math::is_equal_approx(max_value, min_value)) {
        return 1.0;
    }
    if (exp_ratio && min_value > 0) {
        const double low = std::log(min_value) / std::log(2.0);
        const double high = std::log(max_value) / std::log(2.0);
        // With the allow flags on, the value can lie outside the limits, even at or below zero
        // where it has no logarithm. For limits 1 and 16 and value 4, the logarithms 0, 4 and 2
        // give a ratio of 0.5, against 0.2 on the linear scale.
        const double current = std::log(std::clamp(value, min_value, max_value)) / std::log(2.0);
        return std::clamp((current - low) / (high - low), 0.0, 1.0);
    }
    return std::clamp((value - min_value) / (max_value - min_value), 0.0, 1.0);
}

// Inverse of get_as_ratio: limits 1 and 16 with ratio 0.5 give 2 to the power 2, so 4. The result
// still goes through set_value, so step, page and limits can move it.
void Range::set_as_ratio(double p_value) {
    if (exp_ratio && min_value > 0) {
        const double low = std::log(min_value) / std::log(2.0);
        const double high = std::log(max_value) / std::log(2.0);
        set_value(std::pow(2.0, low + (high - low) * p_value));
        return;
    }
    set_value(min_value + (max_value - min_value) * p_value);
}

void Range::set_use_rounded_values(bool p_enabled) {
    rounded = p_enabled;
}

bool Range::is_using_rounded_values() const {
    return rounded;
}

void Range::set_exp_ratio(bool p_enabled) {
    exp_ratio = p_enabled;
}

bool Range::is_ratio_exp() const {
    return exp_ratio;
}

void Range::set_allow_greater(bool p_allow) {
    allow_greater = p_allow;
}

bool Range::is_greater_allowed() const {
    return allow_greater;
}

void Range::set_allow_lesser(bool p_allow) {
    allow_lesser = p_allow;
}

bool Range::is_lesser_allowed() const {
    return allow_lesser;
}

void Range::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_value"), &Range::get_value);
    ClassDB::bind_method(D_METHOD("get_min"), &Range::get_min);
    ClassDB::bind_method(D_METHOD("get_max"), &Range::get_max);
    ClassDB::bind_method(D_METHOD("get_step"), &Range::get_step);
    ClassDB::bind_method(D_METHOD("get_page"), &Range::get_page);
    ClassDB::bind_method(D_METHOD("get_as_ratio"), &Range::get_as_ratio);
    ClassDB::bind_method(D_METHOD("set_value", "value"), &Range::set_value);
    ClassDB::bind_method(D_METHOD("set_value_no_signal", "value"), &Range::set_value_no_signal);
    ClassDB::bind_method(D_METHOD("set_min", "minimum"), &Range::set_min);
    ClassDB::bind_method(D_METHOD("set_max", "maximum"), &Range::set_max);
    ClassDB::bind_method(D_METHOD("set_step", "step"), &Range::set_step);
    ClassDB::bind_method(D_METHOD("set_page", "pagesize"), &Range::set_page);
    ClassDB::bind_method(D_METHOD("set_as_ratio", "value"), &Range::set_as_ratio);
    ClassDB::bind_method(D_METHOD("set_use_rounded_values", "enabled"), &Range::set_use_rounded_values);
    ClassDB::bind_method(D_METHOD("is_using_rounded_values"), &Range::is_using_rounded_values);
    ClassDB::bind_method(D_METHOD("set_exp_ratio", "enabled"), &Range::set_exp_ratio);
    ClassDB::bind_method(D_METHOD("is_ratio_exp"), &Range::is_ratio_exp);
    ClassDB::bind_method(D_METHOD("set_allow_greater", "allow"), &Range::set_allow_greater);
    ClassDB::bind_method(D_METHOD("is_greater_allowed"), &Range::is_greater_allowed);
    ClassDB::bind_method(D_METHOD("set_allow_lesser", "allow"), &Range::set_allow_lesser);
    ClassDB::bind_method(D_METHOD("is_lesser_allowed"), &Range::is_lesser_allowed);

    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "min_value"), "set_min", "get_min");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "max_value"), "set_max", "get_max");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "step"), "set_step", "get_step");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "page"), "set_page", "get_page");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "value"), "set_value", "get_value");
    // The ratio is derived from the value, so PROPERTY_USAGE_NONE keeps it out of saved scenes and
    // the inspector.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "ratio", PROPERTY_HINT_RANGE, "0,1,0.01", PROPERTY_USAGE_NONE),
                 "set_as_ratio", "get_as_ratio");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "exp_edit"), "set_exp_ratio", "is_ratio_exp");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "rounded"), "set_use_rounded_values", "is_using_rounded_values");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "allow_greater"), "set_allow_greater", "is_greater_allowed");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "allow_lesser"), "set_allow_lesser", "is_lesser_allowed");

    ADD_SIGNAL(MethodInfo("value_changed", PropertyInfo(Variant::FLOAT, "value")));
    ADD_SIGNAL(MethodInfo("changed"));
}

} // namespace godot
