#pragma once

#include <string>

namespace engine::output {

enum class Kind {
    Print,
    Warning,
    Error,
};

// Where an error or warning was raised, as the engine prints it: "function (file:line)".
std::string format_location(const char *p_function, const char *p_file, int p_line);

// Where print and error lines go; the alive runtime installs itself, otherwise lines go to stdout/stderr.
using Sink = void (*)(void *p_userdata, Kind p_kind, const std::string &p_text, const std::string &p_location);

void set_sink(Sink p_sink, void *p_userdata);
// An empty location prints no "at:" line.
void emit(Kind p_kind, const std::string &p_text, const std::string &p_location = std::string());
// Prints to stdout (prints) or stderr (warnings, errors) the way the engine's console shows them.
void print_to_console(Kind p_kind, const std::string &p_text, const std::string &p_location);

} // namespace engine::output
