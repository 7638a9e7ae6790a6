#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstddef>
#include <cstdint>

namespace engine {

struct StringAccess {
    // Decodes as String::utf8() does, without its error: the byte offset of the first sequence that was
    // replaced with U+FFFD, or -1, so that a reader can say where in its file the text is broken.
    static int64_t decode_utf8(const char *p_from, int64_t p_len, godot::String &r_text);
    // Entries in the process-wide StringName table (defined with the table, in string_name.cpp).
    static size_t interned_name_count();
};

} // namespace engine
