#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Splits itself between its first two visible children, theme constant "separation" apart: the split sits at
// split_offset from the begin, from the end when only the first child expands, or from the point their stretch
// ratios give when both do; never so far that a child gets less than its minimum.
class SplitContainer : public Container {
    GDCLASS(SplitContainer, Container)

    friend class HSplitContainer;
    friend class VSplitContainer;

public:
    enum DraggerVisibility {
        DRAGGER_VISIBLE = 0,
        DRAGGER_HIDDEN = 1,
        DRAGGER_HIDDEN_COLLAPSED = 2,
    };

    SplitContainer();
    ~SplitContainer() override;

    Vector2 _get_minimum_size() const override;

    void set_split_offset(int32_t p_offset);
    int32_t get_split_offset() const;
    void set_collapsed(bool p_collapsed);
    bool is_collapsed() const;
    void set_dragger_visibility(SplitContainer::DraggerVisibility p_mode);
    SplitContainer::DraggerVisibility get_dragger_visibility() const;
    void set_vertical(bool p_vertical);
    bool is_vertical() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);
    // A horizontal or vertical class does not offer its orientation.
    void _validate_property(PropertyInfo &p_property) const;

private:
    int32_t split_offset = 0;
    bool collapsed = false;
    DraggerVisibility dragger_visibility = DRAGGER_VISIBLE;
    bool vertical = false;
    bool fixed = false;

    void _fix_orientation(bool p_vertical);
    int _separation() const;
    void _resort();
};

} // namespace godot

VARIANT_ENUM_CAST(godot::SplitContainer::DraggerVisibility);
