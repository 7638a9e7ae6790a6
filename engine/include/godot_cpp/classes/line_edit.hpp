#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

// A one-line text field. The layer has no typing: the text is what code or the scene sets. Its minimum size is
// minimum_character_width wide characters and a line, inside its style box.
class LineEdit : public Control {
    GDCLASS(LineEdit, Control)

public:
    LineEdit();
    ~LineEdit() override;

    Vector2 _get_minimum_size() const override;

    void set_text(const String &p_text);
    String get_text() const;
    void set_placeholder(const String &p_text);
    String get_placeholder() const;

protected:
    static void _bind_methods();

private:
    String text;
    String placeholder;
};

} // namespace godot
