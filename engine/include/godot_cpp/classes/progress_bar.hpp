#pragma once

#include <godot_cpp/classes/range.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A range shown as a filling bar, with room for the percentage's line when it shows it.
class ProgressBar : public Range {
    GDCLASS(ProgressBar, Range)

public:
    enum FillMode {
        FILL_BEGIN_TO_END = 0,
        FILL_END_TO_BEGIN = 1,
        FILL_TOP_TO_BOTTOM = 2,
        FILL_BOTTOM_TO_TOP = 3,
    };

    ProgressBar();
    ~ProgressBar() override;

    Vector2 _get_minimum_size() const override;

    void set_fill_mode(int32_t p_mode);
    int32_t get_fill_mode();
    void set_show_percentage(bool p_visible);
    bool is_percentage_shown() const;

protected:
    static void _bind_methods();

private:
    FillMode fill_mode = FILL_BEGIN_TO_END;
    bool show_percentage = true;
};

} // namespace godot

VARIANT_ENUM_CAST(godot::ProgressBar::FillMode);
