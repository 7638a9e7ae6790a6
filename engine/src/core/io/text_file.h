#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/variant/string.hpp>

#include <string>

namespace engine {

// Reads a whole text file of the machine's file system, decoded from UTF-8.
class TextFile {
public:
    // Larger files are refused: no scene, resource or project file of the engine comes near it.
    static constexpr uintmax_t MAX_SIZE = 64u * 1024u * 1024u;

    // False, with r_error, when the file is missing, unreadable, too large or holds a NUL byte. Bytes that are
    // not UTF-8 read as U+FFFD, with a warning that names p_shown_path and the line of the first (none with an
    // empty p_shown_path, for a file that its own reader reads again).
    static bool read(const std::string &p_file, const godot::String &p_shown_path, godot::String &r_text,
                     godot::String &r_error);
    // The text of the res:// file a resource loader reads; a failure is reported as the engine's loaders do.
    static godot::Error read_resource(const godot::String &p_path, godot::String &r_text);
};

} // namespace engine
