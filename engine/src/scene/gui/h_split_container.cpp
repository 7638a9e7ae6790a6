/*
 * Sets up a horizontal split container by fixing its orientation at construction.
 */
#include <godot_cpp/classes/h_split_container.hpp>

namespace godot {

HSplitContainer::HSplitContainer() {
    _fix_orientation(false);
}

HSplitContainer::~HSplitContainer() = default;

} // namespace godot
