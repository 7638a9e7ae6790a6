#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstdint>

namespace engine {

// The uids ("uid://...") of the resource files read so far and their paths, which references by uid
// follow before their written path, as the engine does with its uid cache. A uid is known by the id
// its text decodes to, so two texts of one id find the same file.
class ResourceUidTable {
public:
    static constexpr int64_t INVALID_ID = -1;

    // The engine's reading: each character after "uid://" gives id = id * 34 + value, 'a'-'z' being
    // 0-25 and '0'-'9' 25-34, masked to 63 bits; any other character, or another prefix, is invalid.
    static int64_t text_to_id(const godot::String &p_text);
    // The editor's writing: base 34, most significant digit first, digits 'a'-'y' then '0'-'8'.
    // "uid://<invalid>" for a negative id.
    static godot::String id_to_text(int64_t p_id);
    // A new id as the editor makes one: random, non-negative, 63 bits.
    static int64_t create_id();

    // An invalid uid is not recorded.
    static void add(const godot::String &p_uid, const godot::String &p_path);
    // Empty when the uid is invalid or its id not known.
    static godot::String path_of(const godot::String &p_uid);
    // Each runtime starts with none.
    static void clear();
    // Adds the uids that the headers of the text scenes and resources under the project folder give.
    static void scan_project();
};

} // namespace engine
