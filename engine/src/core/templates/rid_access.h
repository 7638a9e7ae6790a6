#pragma once

#include <godot_cpp/variant/rid.hpp>

namespace engine {

// The servers' way to hand out handles; the binding offers no constructor from an id.
struct RIDAccess {
    static godot::RID make(uint64_t p_id) { return godot::RID(p_id); }
};

} // namespace engine
