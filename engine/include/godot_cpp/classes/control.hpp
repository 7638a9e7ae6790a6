#pragma once

#include <godot_cpp/classes/canvas_item.hpp>
#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/global_constants_binds.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/type_info.hpp>
#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/transform2d.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <map>
#include <vector>

namespace godot {

class Container;
class Viewport;

// A UI element laid out as the engine lays it out: its rect comes from its anchors (fractions of the parent
// control's rect, or of the viewport's under a canvas layer) plus its offsets, never smaller than its combined
// minimum size, which grows it in its grow directions. Containers place their children themselves. Nothing is
// drawn and there is no pointer input; the theme is the default one with this control's own constant and font
// size overrides (see docs/engine_layer.md).
class Control : public CanvasItem {
    GDCLASS(Control, CanvasItem)

    friend class Container;
    friend class Viewport;

public:
    enum FocusMode {
        FOCUS_NONE = 0,
        FOCUS_CLICK = 1,
        FOCUS_ALL = 2,
    };

    enum LayoutPreset {
        PRESET_TOP_LEFT = 0,
        PRESET_TOP_RIGHT = 1,
        PRESET_BOTTOM_LEFT = 2,
        PRESET_BOTTOM_RIGHT = 3,
        PRESET_CENTER_LEFT = 4,
        PRESET_CENTER_TOP = 5,
        PRESET_CENTER_RIGHT = 6,
        PRESET_CENTER_BOTTOM = 7,
        PRESET_CENTER = 8,
        PRESET_LEFT_WIDE = 9,
        PRESET_TOP_WIDE = 10,
        PRESET_RIGHT_WIDE = 11,
        PRESET_BOTTOM_WIDE = 12,
        PRESET_VCENTER_WIDE = 13,
        PRESET_HCENTER_WIDE = 14,
        PRESET_FULL_RECT = 15,
    };

    enum LayoutPresetMode {
        PRESET_MODE_MINSIZE = 0,
        PRESET_MODE_KEEP_WIDTH = 1,
        PRESET_MODE_KEEP_HEIGHT = 2,
        PRESET_MODE_KEEP_SIZE = 3,
    };

    enum SizeFlags {
        SIZE_SHRINK_BEGIN = 0,
        SIZE_FILL = 1,
        SIZE_EXPAND = 2,
        SIZE_EXPAND_FILL = 3,
        SIZE_SHRINK_CENTER = 4,
        SIZE_SHRINK_END = 8,
    };

    enum GrowDirection {
        GROW_DIRECTION_BEGIN = 0,
        GROW_DIRECTION_END = 1,
        GROW_DIRECTION_BOTH = 2,
    };

    enum Anchor {
        ANCHOR_BEGIN = 0,
        ANCHOR_END = 1,
    };

    static const int NOTIFICATION_RESIZED = 40;
    static const int NOTIFICATION_MOUSE_ENTER = 41;
    static const int NOTIFICATION_MOUSE_EXIT = 42;
    static const int NOTIFICATION_FOCUS_ENTER = 43;
    static const int NOTIFICATION_FOCUS_EXIT = 44;
    static const int NOTIFICATION_THEME_CHANGED = 45;
    static const int NOTIFICATION_SCROLL_BEGIN = 47;
    static const int NOTIFICATION_SCROLL_END = 48;
    static const int NOTIFICATION_LAYOUT_DIRECTION_CHANGED = 49;

    Control();
    ~Control() override;

    // What the control needs at least, before its custom minimum size; the classes that show something say.
    virtual Vector2 _get_minimum_size() const;

    // Setting none takes the focus away from the control that has it.
    void set_focus_mode(Control::FocusMode p_mode);
    Control::FocusMode get_focus_mode() const;
    // Makes the control its viewport's focus owner; it must be in the tree and take focus.
    void grab_focus();
    void release_focus();
    bool has_focus() const;

    // Anchors and offsets. Without p_keep_offset(s) the control keeps its place and its offsets change.
    void set_anchors_preset(Control::LayoutPreset p_preset, bool p_keep_offsets = false);
    void set_offsets_preset(Control::LayoutPreset p_preset,
                            Control::LayoutPresetMode p_resize_mode = Control::PRESET_MODE_MINSIZE,
                            int32_t p_margin = 0);
    void set_anchors_and_offsets_preset(Control::LayoutPreset p_preset,
                                        Control::LayoutPresetMode p_resize_mode = Control::PRESET_MODE_MINSIZE,
                                        int32_t p_margin = 0);
    void set_anchor(Side p_side, double p_anchor, bool p_keep_offset = false, bool p_push_opposite_anchor = true);
    double get_anchor(Side p_side) const;
    void set_offset(Side p_side, double p_offset);
    double get_offset(Side p_offset) const;
    void set_anchor_and_offset(Side p_side, double p_anchor, double p_offset, bool p_push_opposite_anchor = false);
    void set_begin(const Vector2 &p_position);
    Vector2 get_begin() const;
    void set_end(const Vector2 &p_position);
    Vector2 get_end() const;
    void set_h_grow_direction(Control::GrowDirection p_direction);
    Control::GrowDirection get_h_grow_direction() const;
    void set_v_grow_direction(Control::GrowDirection p_direction);
    Control::GrowDirection get_v_grow_direction() const;
    void set_grow_direction_preset(Control::LayoutPreset p_preset);

    // The rect in the parent. A size below the combined minimum size is raised to it.
    void set_position(const Vector2 &p_position, bool p_keep_offsets = false);
    Vector2 get_position() const;
    void set_size(const Vector2 &p_size, bool p_keep_offsets = false);
    Vector2 get_size() const;
    void reset_size();
    void set_global_position(const Vector2 &p_position, bool p_keep_offsets = false);
    Vector2 get_global_position() const;
    Rect2 get_rect() const;
    Rect2 get_global_rect() const;
    Vector2 get_parent_area_size() const;
    Control *get_parent_control() const;

    void set_rotation(double p_radians);
    double get_rotation() const;
    void set_rotation_degrees(double p_degrees);
    double get_rotation_degrees() const;
    void set_scale(const Vector2 &p_scale);
    Vector2 get_scale() const;
    void set_pivot_offset(const Vector2 &p_pivot_offset);
    Vector2 get_pivot_offset() const;

    void set_custom_minimum_size(const Vector2 &p_size);
    Vector2 get_custom_minimum_size() const;
    Vector2 get_minimum_size() const;
    // The larger of the minimum size and the custom minimum size, on each axis.
    Vector2 get_combined_minimum_size() const;
    // Tells, at the next flush of deferred calls, minimum_size_changed when the combined minimum size changed.
    void update_minimum_size();

    // How a container sizes the control.
    void set_h_size_flags(BitField<Control::SizeFlags> p_flags);
    BitField<Control::SizeFlags> get_h_size_flags() const;
    void set_v_size_flags(BitField<Control::SizeFlags> p_flags);
    BitField<Control::SizeFlags> get_v_size_flags() const;
    void set_stretch_ratio(double p_ratio);
    double get_stretch_ratio() const;

    // Theme items: this control's overrides first, then the default theme for its class and the classes above.
    void add_theme_constant_override(const StringName &p_name, int32_t p_constant);
    void remove_theme_constant_override(const StringName &p_name);
    bool has_theme_constant_override(const StringName &p_name) const;
    int32_t get_theme_constant(const StringName &p_name, const StringName &p_theme_type = StringName()) const;
    void add_theme_font_size_override(const StringName &p_name, int32_t p_font_size);
    void remove_theme_font_size_override(const StringName &p_name);
    bool has_theme_font_size_override(const StringName &p_name) const;
    int32_t get_theme_font_size(const StringName &p_name, const StringName &p_theme_type = StringName()) const;
    int32_t get_theme_default_font_size() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);
    // theme_override_<kind>/<name>, as the editor stores an override.
    bool _set(const StringName &p_name, const Variant &p_value);
    bool _get(const StringName &p_name, Variant &r_ret) const;

private:
    enum LayoutMode {
        LAYOUT_MODE_POSITION = 0,
        LAYOUT_MODE_ANCHORS = 1,
        LAYOUT_MODE_CONTAINER = 2,
        LAYOUT_MODE_UNCONTROLLED = 3,
    };

    FocusMode focus_mode = FOCUS_NONE;
    double anchors[4] = {0.0, 0.0, 0.0, 0.0};
    double offsets[4] = {0.0, 0.0, 0.0, 0.0};
    GrowDirection h_grow = GROW_DIRECTION_END;
    GrowDirection v_grow = GROW_DIRECTION_END;
    // The rect the anchors, offsets and minimum size give, in the parent.
    Vector2 pos_cache;
    Vector2 size_cache;
    double rotation = 0.0;
    Vector2 scale = Vector2(1, 1);
    Vector2 pivot_offset;
    Vector2 custom_minimum_size;
    int64_t h_size_flags = SIZE_FILL;
    int64_t v_size_flags = SIZE_FILL;
    double stretch_ratio = 1.0;
    // The layout mode the editor last chose; what the layout mode reads depends on the parent too.
    int32_t stored_layout_mode = LAYOUT_MODE_POSITION;
    Vector2 last_minimum_size;
    bool minimum_size_update_queued = false;
    std::map<StringName, std::map<StringName, Variant>> theme_overrides;

    Transform2D _get_local_transform() const override;
    // The rect the anchors are fractions of.
    Rect2 _get_parent_anchorable_rect() const;
    // Recomputes the rect from anchors, offsets and the minimum size; in the tree it tells resized and
    // item_rect_changed and lays out the controls below.
    void _size_changed();
    void _update_minimum_size();
    // The rect in the parent, through new offsets, or new anchors when the offsets are kept.
    void _place(const Rect2 &p_rect, bool p_keep_offsets);
    void _set_rect(const Rect2 &p_rect);
    void _compute_offsets(const Rect2 &p_rect);
    void _compute_anchors(const Rect2 &p_rect);
    // The theme overrides as properties, for packing and duplicating.
    static void _list_theme_overrides(const Object &p_object, std::vector<PropertyInfo> &r_list);
    void _set_theme_override(const StringName &p_kind, const StringName &p_name, const Variant &p_value);
    const Variant *_find_theme_override(const StringName &p_kind, const StringName &p_name) const;
    // Whether a theme item asked for with p_theme_type may come from this control's overrides.
    bool _overrides_apply_to(const StringName &p_theme_type) const;

    void _set_anchor(Side p_side, double p_anchor);
    void _set_position(const Vector2 &p_position);
    void _set_size(const Vector2 &p_size);
    void _set_global_position(const Vector2 &p_position);
    void _set_layout_mode(int32_t p_mode);
    int32_t _get_layout_mode() const;
    void _set_anchors_layout_preset(int32_t p_preset);
    int32_t _get_anchors_layout_preset() const;
};

} // namespace godot

VARIANT_ENUM_CAST(godot::Control::FocusMode);
VARIANT_ENUM_CAST(godot::Control::LayoutPreset);
VARIANT_ENUM_CAST(godot::Control::LayoutPresetMode);
VARIANT_BITFIELD_CAST(godot::Control::SizeFlags);
VARIANT_ENUM_CAST(godot::Control::GrowDirection);
VARIANT_ENUM_CAST(godot::Control::Anchor);
