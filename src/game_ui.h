#pragma once

#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/variant/string.hpp>

#include <cstdint>

namespace godot {

class Label;

// The level's overlay: a running log of the key hunt, newest line on top.
class GameUI : public CanvasLayer {
    GDCLASS(GameUI, CanvasLayer)

public:
    void _enter_tree() override;
    void add_line(const String &text);

protected:
    static void _bind_methods() {}

private:
    Label *debug_info = nullptr;

    void on_key_found(int32_t total_found);
    void on_all_keys_found();
};

} // namespace godot
