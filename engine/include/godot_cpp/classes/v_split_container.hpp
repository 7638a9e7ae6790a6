#pragma once

#include <godot_cpp/classes/split_container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A split container with its two children one above the other.
class VSplitContainer : public SplitContainer {
    GDCLASS(VSplitContainer, SplitContainer)

public:
    VSplitContainer();
    ~VSplitContainer() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
