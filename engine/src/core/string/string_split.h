#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The engine's String::split, as a standard vector for the layer's own readers; String does not offer it yet.
std::vector<godot::String> split(const godot::String &p_text, const godot::String &p_delimiter,
                                 bool p_allow_empty = true, int64_t p_maxsplit = 0);

// Splits an indexed property's name, "<p_prefix>/<index>/<what>" (as "tracks/0/path"), into its index, read as the
// engine reads numbers, and what follows; false for any other name.
bool split_indexed_property(const godot::String &p_name, const godot::String &p_prefix, int64_t &r_index,
                            godot::String &r_what);

} // namespace engine
