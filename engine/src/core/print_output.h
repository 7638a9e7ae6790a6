#pragma once

#include <engine/runtime.hpp>

#include <string>

namespace engine::output {

// Where print and error lines go; the alive runtime installs itself, otherwise lines go to stdout/stderr.
using Sink = void (*)(void *p_userdata, LogLine::Kind p_kind, const std::string &p_text);

void set_sink(Sink p_sink, void *p_userdata);
void emit(LogLine::Kind p_kind, const std::string &p_text);
// Prints to stdout (prints) or stderr (warnings, errors) the way the engine's console shows them.
void print_to_console(LogLine::Kind p_kind, const std::string &p_text);

} // namespace engine::output
