/*
 * Routes each line, with the place it was raised, to a single installed sink, or to the console
 * when there is none.
 */
#include "core/string/print_output.h"

#include <cstdio>

namespace engine::output {

namespace {

struct SinkSlot {
    Sink sink = nullptr;
    void *userdata = nullptr;
};

SinkSlot &slot() {
    static SinkSlot instance;
    return instance;
}

} // namespace

// Null pointers become empty text, since a std::string cannot be built from null. "f", "a.cpp" and
// 12 give "f (a.cpp:12)".
std::string format_location(const char *p_function, const char *p_file, int p_line) {
    return std::string(p_function != nullptr ? p_function : "") + " (" + (p_file != nullptr ? p_file : "") + ":" +
           std::to_string(p_line) + ")";
}

// The slot keeps the bare userdata pointer, so its target must outlive the installation; a null
// sink restores console output.
void set_sink(Sink p_sink, void *p_userdata) {
    slot() = SinkSlot{p_sink, p_userdata};
}

void emit(Kind p_kind, const std::string &p_text, const std::string &p_location) {
    const SinkSlot &current = slot();
    if (current.sink != nullptr) {
        current.sink(current.userdata, p_kind, p_text, p_location);
        return;
    }
    print_to_console(p_kind, p_text, p_location);
}

// A print line goes to stdout without prefix, and its location is ignored even when given.
void print_to_console(Kind p_kind, const std::string &p_text, const std::string &p_location) {
    if (p_kind == Kind::Print) {
        std::fprintf(stdout, "%s\n", p_text.c_str());
        return;
    }
    std::fprintf(stderr, "%s: %s\n", p_kind == Kind::Warning ? "WARNING" : "ERROR", p_text.c_str());
    if (!p_location.empty()) {
        std::fprintf(stderr, "   at: %s\n", p_location.c_str());
    }
}

} // namespace engine::output
