#pragma once

#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

// A line of text; the layer keeps the text and draws nothing.
class Label : public Control {
    GDCLASS(Label, Control)

public:
    Label();
    ~Label() override;

    void set_text(const String &p_text);
    String get_text() const;

protected:
    static void _bind_methods();

private:
    String text;
};

} // namespace godot
