#pragma once

#include <godot_cpp/variant/string.hpp>

namespace engine {

// The uids ("uid://...") of the resource files read so far and their paths, which references by uid
// follow before their written path, as the engine does with its uid cache.
class ResourceUidTable {
public:
    static void add(const godot::String &p_uid, const godot::String &p_path);
    // Empty when the uid is not known.
    static godot::String path_of(const godot::String &p_uid);
    // Each runtime starts with none.
    static void clear();
    // Adds the uids that the headers of the text scenes and resources under the project folder give.
    static void scan_project();
};

} // namespace engine
