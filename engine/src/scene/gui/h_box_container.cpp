/*
 * Sets up a horizontal box container by fixing its orientation at construction.
 */
#include <godot_cpp/classes/h_box_container.hpp>

namespace godot {

HBoxContainer::HBoxContainer() {
    _fix_orientation(false);
}

HBoxContainer::~HBoxContainer() = default;

} // namespace godot
