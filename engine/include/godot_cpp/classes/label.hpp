#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/text_server.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

#include <vector>

namespace godot {

class LabelSettings;
class Resource;

// Text, measured with the layer's nominal font at the theme's font size: the minimum size holds its lines
// (wrapped at the label's width when it wraps), line_spacing apart. Nothing is drawn.
class Label : public Control {
    GDCLASS(Label, Control)

public:
    Label();
    ~Label() override;

    Vector2 _get_minimum_size() const override;

    void set_text(const String &p_text);
    String get_text() const;
    void set_horizontal_alignment(HorizontalAlignment p_alignment);
    HorizontalAlignment get_horizontal_alignment() const;
    void set_vertical_alignment(VerticalAlignment p_alignment);
    VerticalAlignment get_vertical_alignment() const;
    void set_autowrap_mode(TextServer::AutowrapMode p_autowrap_mode);
    TextServer::AutowrapMode get_autowrap_mode() const;
    void set_clip_text(bool p_enable);
    bool is_clipping_text() const;
    void set_text_overrun_behavior(TextServer::OverrunBehavior p_overrun_behavior);
    TextServer::OverrunBehavior get_text_overrun_behavior() const;
    void set_uppercase(bool p_uppercase);
    bool is_uppercase() const;
    int32_t get_line_height(int32_t p_line = -1) const;
    int32_t get_line_count() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    String text;
    HorizontalAlignment horizontal_alignment = HORIZONTAL_ALIGNMENT_LEFT;
    VerticalAlignment vertical_alignment = VERTICAL_ALIGNMENT_TOP;
    TextServer::AutowrapMode autowrap_mode = TextServer::AUTOWRAP_OFF;
    bool clip_text = false;
    TextServer::OverrunBehavior overrun_behavior = TextServer::OVERRUN_NO_TRIMMING;
    bool uppercase = false;
    // Kept for the scene; the layer has no fonts, so its font and sizes do not apply.
    Ref<Resource> label_settings;

    // The binding takes a LabelSettings, a class the layer keeps inert.
    void set_label_settings(const Ref<Resource> &p_settings);
    Ref<Resource> get_label_settings() const;
    std::vector<String> _lines() const;
    int32_t _font_size() const;
};

} // namespace godot
