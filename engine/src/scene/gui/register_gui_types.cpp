#include "scene/gui/register_gui_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/box_container.hpp>
#include <godot_cpp/classes/button_group.hpp>
#include <godot_cpp/classes/center_container.hpp>
#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/classes/grid_container.hpp>
#include <godot_cpp/classes/h_box_container.hpp>
#include <godot_cpp/classes/margin_container.hpp>
#include <godot_cpp/classes/panel_container.hpp>
#include <godot_cpp/classes/v_box_container.hpp>

namespace engine {

void register_gui_types() {
    ClassDBAccess::register_engine_class<godot::ButtonGroup>();
    ClassDBAccess::register_engine_class<godot::Container>();
    ClassDBAccess::register_engine_class<godot::BoxContainer>();
    ClassDBAccess::register_engine_class<godot::HBoxContainer>();
    ClassDBAccess::register_engine_class<godot::VBoxContainer>();
    ClassDBAccess::register_engine_class<godot::GridContainer>();
    ClassDBAccess::register_engine_class<godot::MarginContainer>();
    ClassDBAccess::register_engine_class<godot::CenterContainer>();
    ClassDBAccess::register_engine_class<godot::PanelContainer>();
}

} // namespace engine
