#pragma once

#include <godot_cpp/classes/base_button.hpp>
#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/text_server.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

class Resource;

// A button with a text: its minimum size is the text's one line, measured with the layer's nominal font at the
// theme's font size, inside the default theme's button style boxes. Nothing is drawn.
class Button : public BaseButton {
    GDCLASS(Button, BaseButton)

public:
    Button();
    ~Button() override;

    Vector2 _get_minimum_size() const override;

    void set_text(const String &p_text);
    String get_text() const;
    void set_flat(bool p_enabled);
    bool is_flat() const;
    void set_text_alignment(HorizontalAlignment p_alignment);
    HorizontalAlignment get_text_alignment() const;
    void set_clip_text(bool p_enabled);
    bool get_clip_text() const;
    void set_text_overrun_behavior(TextServer::OverrunBehavior p_overrun_behavior);
    TextServer::OverrunBehavior get_text_overrun_behavior() const;
    void set_expand_icon(bool p_enabled);
    bool is_expand_icon() const;

protected:
    static void _bind_methods();

private:
    String text;
    bool flat = false;
    HorizontalAlignment text_alignment = HORIZONTAL_ALIGNMENT_CENTER;
    bool clip_text = false;
    TextServer::OverrunBehavior overrun_behavior = TextServer::OVERRUN_NO_TRIMMING;
    bool expand_icon = false;
    // Kept for the scene; textures have no size in the layer, so an icon adds nothing to the minimum size.
    Ref<Resource> icon;

    // The binding takes a Texture2D, a class the layer keeps inert.
    void set_button_icon(const Ref<Resource> &p_icon);
    Ref<Resource> get_button_icon() const;
};

} // namespace godot
