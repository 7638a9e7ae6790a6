#pragma once

#include <godot_cpp/variant/callable.hpp>

namespace engine {

// What signal connections ask of a Callable beyond the binding's API.
struct CallableAccess {
    // The callable without its bound arguments; connections compare by it.
    static godot::Callable base(const godot::Callable &p_callable) { return p_callable.get_base(); }
};

} // namespace engine
