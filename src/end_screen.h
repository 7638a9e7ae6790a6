#pragma once

#include <godot_cpp/classes/canvas_layer.hpp>
#include <godot_cpp/classes/packed_scene.hpp>

namespace godot {

// Shown when a game ends: restart the playable level or return to the main menu.
class EndScreen : public CanvasLayer {
    GDCLASS(EndScreen, CanvasLayer)

public:
    void _ready() override;

    Ref<PackedScene> get_main_menu_scene() const;
    void set_main_menu_scene(const Ref<PackedScene> &value);
    Ref<PackedScene> get_game_scene() const;
    void set_game_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    Ref<PackedScene> main_menu_scene;
    Ref<PackedScene> game_scene;
    // Set by the first press that acts: the end screen's level is on its way out after it.
    bool leaving = false;

    void on_restart_button_down();
    void on_main_menu_button_down();
    bool take_press();
};

} // namespace godot
