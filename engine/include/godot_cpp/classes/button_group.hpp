#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <vector>

namespace godot {

class BaseButton;

// Toggle buttons that share one group act as one choice: pressing one releases the others, and a pressed one
// cannot be released by pressing it again unless allow_unpress. Each instance of a scene gets its own group.
class ButtonGroup : public Resource {
    GDCLASS(ButtonGroup, Resource)

    friend class BaseButton;

public:
    ButtonGroup();
    ~ButtonGroup() override;

    // The first pressed button of the group, in the order they joined; null when none is.
    BaseButton *get_pressed_button();
    TypedArray<BaseButton> get_buttons();
    void set_allow_unpress(bool p_enabled);
    bool is_allow_unpress();

protected:
    static void _bind_methods();

private:
    bool allow_unpress = false;
    // In the order they joined.
    std::vector<BaseButton *> buttons;
};

} // namespace godot
