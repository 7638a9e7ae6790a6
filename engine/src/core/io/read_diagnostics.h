#pragma once

#include <godot_cpp/variant/string.hpp>

#include <string>
#include <vector>

namespace engine {

// The problems found while reading text files, each one line "path:line: message". They go to the log as
// errors or warnings; while a Collector lives, they are also handed to it (a check of files reads them).
class ReadDiagnostics {
public:
    struct Problem {
        bool is_error = false;
        std::string text;
    };

    class Collector {
    public:
        Collector();
        ~Collector();
        Collector(const Collector &) = delete;
        Collector &operator=(const Collector &) = delete;
        const std::vector<Problem> &problems() const { return collected; }

    private:
        friend class ReadDiagnostics;
        std::vector<Problem> collected;
        Collector *outer = nullptr;
    };

    static void error(const godot::String &p_path, int p_line, const godot::String &p_message);
    static void warning(const godot::String &p_path, int p_line, const godot::String &p_message);
    // A message longer than this loses its middle, so that no input, however long, fills the log.
    static constexpr int64_t MAX_MESSAGE_LENGTH = 400;
    static godot::String format(const godot::String &p_path, int p_line, const godot::String &p_message);
    // Text of the file as a message quotes it: its first characters, with "..." when it is longer.
    static constexpr int64_t MAX_QUOTED_LENGTH = 64;
    static godot::String excerpt(const godot::String &p_input);

private:
    static void report(bool p_is_error, const godot::String &p_text);
};

} // namespace engine
