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
    // A warning of p_text (a whole line) unless one with p_key has been given in this runtime.
    static void warning_once(const godot::String &p_key, const godot::String &p_text);
    // Each runtime warns afresh.
    static void forget_warnings();
    static godot::String format(const godot::String &p_path, int p_line, const godot::String &p_message);

private:
    static void report(bool p_is_error, const godot::String &p_text);
};

} // namespace engine
