#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/text_server.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

// Text with BBCode tags when bbcode_enabled; the layer reads the tags out of it and draws nothing. It needs no
// room unless fit_content, when it holds its text's lines, wrapped at its width as autowrap_mode says.
class RichTextLabel : public Control {
    GDCLASS(RichTextLabel, Control)

public:
    RichTextLabel();
    ~RichTextLabel() override;

    Vector2 _get_minimum_size() const override;

    void set_text(const String &p_text);
    String get_text() const;
    void set_use_bbcode(bool p_enable);
    bool is_using_bbcode() const;
    void set_fit_content(bool p_enabled);
    bool is_fit_content_enabled() const;
    void set_autowrap_mode(TextServer::AutowrapMode p_autowrap_mode);
    TextServer::AutowrapMode get_autowrap_mode() const;
    // The text without its tags when BBCode is on ("[lb]" and "[rb]" stand for the brackets).
    String get_parsed_text() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    String text;
    bool use_bbcode = false;
    bool fit_content = false;
    TextServer::AutowrapMode autowrap_mode = TextServer::AUTOWRAP_WORD_SMART;
};

} // namespace godot
