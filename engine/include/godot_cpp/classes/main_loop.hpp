#pragma once

#include <godot_cpp/classes/object.hpp>

namespace godot {

// What the engine drives once per frame; SceneTree is the one the layer runs.
class MainLoop : public Object {
    GDCLASS(MainLoop, Object)

public:
    MainLoop() = default;
};

} // namespace godot
