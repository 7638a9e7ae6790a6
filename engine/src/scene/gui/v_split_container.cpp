/*
 * Makes a split container that is vertical from construction on.
 */
#include <godot_cpp/classes/v_split_container.hpp>

namespace godot {

VSplitContainer::VSplitContainer() {
    _fix_orientation(true);
}

VSplitContainer::~VSplitContainer() = default;

} // namespace godot
