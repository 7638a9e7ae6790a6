#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A value between min_value and max_value - page, snapped to step from min_value: a new value tells
// value_changed, a new bound or step tells changed (and value_changed when it moves the value).
class Range : public Control {
    GDCLASS(Range, Control)

public:
    Range();
    ~Range() override;

    double get_value() const;
    double get_min() const;
    double get_max() const;
    double get_step() const;
    double get_page() const;
    double get_as_ratio() const;
    void set_value(double p_value);
    void set_value_no_signal(double p_value);
    void set_min(double p_minimum);
    void set_max(double p_maximum);
    void set_step(double p_step);
    void set_page(double p_pagesize);
    void set_as_ratio(double p_value);
    void set_use_rounded_values(bool p_enabled);
    bool is_using_rounded_values() const;
    void set_exp_ratio(bool p_enabled);
    bool is_ratio_exp() const;
    void set_allow_greater(bool p_allow);
    bool is_greater_allowed() const;
    void set_allow_lesser(bool p_allow);
    bool is_lesser_allowed() const;

protected:
    static void _bind_methods();

private:
    double value = 0.0;
    double min_value = 0.0;
    double max_value = 100.0;
    double step = 0.01;
    double page = 0.0;
    bool exp_ratio = false;
    bool rounded = false;
    bool allow_greater = false;
    bool allow_lesser = false;

    // Keeps the value within the bounds, on the step; false when it stayed.
    bool _set_value_quietly(double p_value);
    // After a bound, the step or the page changed: the value is kept within them, then changed is told.
    void _bounds_changed();
};

} // namespace godot
