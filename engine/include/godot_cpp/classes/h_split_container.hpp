#pragma once

#include <godot_cpp/classes/split_container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A split container with its two children side by side.
class HSplitContainer : public SplitContainer {
    GDCLASS(HSplitContainer, SplitContainer)

public:
    HSplitContainer();
    ~HSplitContainer() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
