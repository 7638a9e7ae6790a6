#pragma once

#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/packed_scene.hpp>

namespace godot {

class Control;

// The main menu: start the playable level, or show the controls screen.
class MenuUI : public CanvasLayer {
    GDCLASS(MenuUI, CanvasLayer)

public:
    void _ready() override;

    Ref<PackedScene> get_game_scene() const;
    void set_game_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    Ref<PackedScene> game_scene;
    Control *controls_screen = nullptr;

    void on_start_button_down();
    void on_controls_button_down();
};

} // namespace godot
