#pragma once

#include <godot_cpp/classes/base_button.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

// A button with a text; the layer keeps the text and draws nothing.
class Button : public BaseButton {
    GDCLASS(Button, BaseButton)

public:
    Button();
    ~Button() override;

    void set_text(const String &p_text);
    String get_text() const;

protected:
    static void _bind_methods();

private:
    String text;
};

} // namespace godot
