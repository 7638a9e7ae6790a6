#pragma once

#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <vector>

namespace godot {

// One or two actions whose value (positive minus negative) is reported to a callback as
// callback(event, value). Names starting with "_mouse_" read the mouse motion.
struct ActionBinding {
    ActionBinding(const String &positive, const String &negative, const Callable &callback);
    ActionBinding(const String &action, const Callable &callback);

    // Bindings are the same when they name the same actions and callback; last_value is state.
    bool operator==(const ActionBinding &other) const;
    bool operator!=(const ActionBinding &other) const { return !(*this == other); }

    String negative_action;
    String positive_action;
    float last_value = 0.0f;
    Callable callback;
    bool uses_mouse = false;
};

// Turns input events into per-player action values and reports them to the bindings.
class PlayerInput : public Node {
    GDCLASS(PlayerInput, Node)

public:
    void add_binding(const ActionBinding &binding);
    void remove_binding(const ActionBinding &binding);
    void remove_bindings_for(const Object *object);
    void clear_bindings();

    // Relative motion of the last mouse-motion event the mouse owner saw this frame.
    static Vector2 get_mouse_motion();

    void _process(double delta) override;
    void _enter_tree() override;
    void _exit_tree() override;
    void _unhandled_input(const Ref<InputEvent> &event) override;

protected:
    static void _bind_methods() {}

private:
    static float get_action_value(const String &action);
    static bool binding_matches(const ActionBinding &binding, const Ref<InputEvent> &event);
    static void update_binding(ActionBinding &binding, const Ref<InputEvent> &event);

    // Only one instance in the process records mouse motion: the first to enter the tree.
    static bool mouse_claimed;
    static Vector2 mouse_motion;

    bool owns_mouse = false;
    std::vector<ActionBinding> bindings;
};

} // namespace godot
