/*
 * Enters the GUI classes into the class database in one run of calls. The sequence follows
 * inheritance, with a base class ahead of the classes built on it, so a newly added class belongs
 * somewhere below its own base.
 */
#include "scene/gui/register_gui_types.h"

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/box_container.hpp>
#include <godot_cpp/classes/button_group.hpp>
#include <godot_cpp/classes/center_container.hpp>
#include <godot_cpp/classes/check_box.hpp>
#include <godot_cpp/classes/check_button.hpp>
#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/classes/grid_container.hpp>
#include <godot_cpp/classes/h_box_container.hpp>
#include <godot_cpp/classes/h_slider.hpp>
#include <godot_cpp/classes/h_split_container.hpp>
#include <godot_cpp/classes/line_edit.hpp>
#include <godot_cpp/classes/margin_container.hpp>
#include <godot_cpp/classes/option_button.hpp>
#include <godot_cpp/classes/panel_container.hpp>
#include <godot_cpp/classes/progress_bar.hpp>
#include <godot_cpp/classes/range.hpp>
#include <godot_cpp/classes/rich_text_label.hpp>
#include <godot_cpp/classes/scroll_container.hpp>
#include <godot_cpp/classes/slider.hpp>
#include <godot_cpp/classes/split_container.hpp>
#include <godot_cpp/classes/tab_container.hpp>
#include <godot_cpp/classes/v_box_container.hpp>
#include <godot_cpp/classes/v_slider.hpp>
#include <godot_cpp/classes/v_split_container.hpp>

namespace engine {

// Control and Button have to be registered before this runs: Container and Range extend Control,
// while the check box, check button and option button extend Button.
void register_gui_types() {
    // A resource rather than a control, so its place doesn't depend on the containers below.
    ClassDBAccess::register_engine_class<godot::ButtonGroup>();
    ClassDBAccess::register_engine_class<godot::Container>();
    // Parent of the horizontal and vertical boxes in the next two calls.
    ClassDBAccess::register_engine_class<godot::BoxContainer>();
    ClassDBAccess::register_engine_class<godot::HBoxContainer>();
    ClassDBAccess::register_engine_class<godot::VBoxContainer>();
    ClassDBAccess::register_engine_class<godot::GridContainer>();
    ClassDBAccess::register_engine_class<godot::MarginContainer>();
    ClassDBAccess::register_engine_class<godot::CenterContainer>();
    ClassDBAccess::register_engine_class<godot::PanelContainer>();
    ClassDBAccess::register_engine_class<godot::ScrollContainer>();
    ClassDBAccess::register_engine_class<godot::TabContainer>();
    // The same pattern holds for the split containers: the shared parent first, then its two fixed
    // orientations.
    ClassDBAccess::register_engine_class<godot::SplitContainer>();
    ClassDBAccess::register_engine_class<godot::HSplitContainer>();
    ClassDBAccess::register_engine_class<godot::VSplitContainer>();
    ClassDBAccess::register_engine_class<godot::CheckBox>();
    ClassDBAccess::register_engine_class<godot::CheckButton>();
    ClassDBAccess::register_engine_class<godot::OptionButton>();
    // Parent of the sliders and the progress bar.
    ClassDBAccess::register_engine_class<godot::Range>();
    // Registered as abstract, so it can't be created by name, yet HSlider and VSlider still find
    // their parent class in the database.
    ClassDBAccess::register_abstract_engine_class<godot::Slider>();
    ClassDBAccess::register_engine_class<godot::HSlider>();
    ClassDBAccess::register_engine_class<godot::VSlider>();
    ClassDBAccess::register_engine_class<godot::ProgressBar>();
    ClassDBAccess::register_engine_class<godot::LineEdit>();
    ClassDBAccess::register_engine_class<godot::RichTextLabel>();
}

} // namespace engine
