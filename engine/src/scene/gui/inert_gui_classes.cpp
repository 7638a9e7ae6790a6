/*
 * Registers eleven layout and drawing class names with godot::Control as their common C++ type, so
 * none of them needs code here.
 */
#include "scene/gui/inert_gui_classes.h"

#include "core/object/inert_object.h"

#include <godot_cpp/classes/control.hpp>

namespace engine {

void register_inert_gui_classes() {
    // Each pair is a class and its parent, with a parent listed before its children: Container,
    // then BoxContainer, then VBoxContainer.
    register_inert_classes<godot::Control>({
        {"Container", "Control"},
        {"BoxContainer", "Container"},
        {"VBoxContainer", "BoxContainer"},
        {"HBoxContainer", "BoxContainer"},
        {"MarginContainer", "Container"},
        {"CenterContainer", "Container"},
        {"PanelContainer", "Container"},
        {"GridContainer", "Container"},
        {"Panel", "Control"},
        {"ColorRect", "Control"},
        {"TextureRect", "Control"},
    });
}

} // namespace engine
