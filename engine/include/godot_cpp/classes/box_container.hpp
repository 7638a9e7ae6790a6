#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Lines its children up in a row or a column, theme constant "separation" apart: each gets its minimum size
// along the line, and those that expand share what is left by their stretch ratios. With none expanding the
// line sits at the begin, centre or end (alignment). Across, each child fills the box or sits as its flags say.
class BoxContainer : public Container {
    GDCLASS(BoxContainer, Container)

    friend class HBoxContainer;
    friend class VBoxContainer;

public:
    enum AlignmentMode {
        ALIGNMENT_BEGIN = 0,
        ALIGNMENT_CENTER = 1,
        ALIGNMENT_END = 2,
    };

    BoxContainer();
    ~BoxContainer() override;

    Vector2 _get_minimum_size() const override;

    void set_alignment(BoxContainer::AlignmentMode p_alignment);
    BoxContainer::AlignmentMode get_alignment() const;
    void set_vertical(bool p_vertical);
    bool is_vertical() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);
    // A row or a column class does not offer its orientation.
    void _validate_property(PropertyInfo &p_property) const;

private:
    AlignmentMode alignment = ALIGNMENT_BEGIN;
    bool vertical = false;
    // A row or a column class keeps its orientation.
    bool fixed = false;

    void _fix_orientation(bool p_vertical);
    void _resort();
};

} // namespace godot

VARIANT_ENUM_CAST(godot::BoxContainer::AlignmentMode);
