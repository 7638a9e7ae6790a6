#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The engine's String::split, as a standard vector for the layer's own readers; String does not offer it yet.
std::vector<godot::String> split(const godot::String &p_text, const godot::String &p_delimiter,
                                 bool p_allow_empty = true, int64_t p_maxsplit = 0);

} // namespace engine
