/*
 * Routes each output line to a single installed sink, or to the console when there is none.
 */
#include "core/print_output.h"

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

// Replaces callback and userdata together, so one is never paired with the other's predecessor. A
// null sink brings the console back. The userdata must stay valid for as long as its sink is
// installed.
void set_sink(Sink p_sink, void *p_userdata) {
    slot() = SinkSlot{p_sink, p_userdata};
}

void emit(LogLine::Kind p_kind, const std::string &p_text) {
    const SinkSlot &current = slot();
    if (current.sink != nullptr) {
        current.sink(current.userdata, p_kind, p_text);
        return;
    }
    print_to_console(p_kind, p_text);
}

void print_to_console(LogLine::Kind p_kind, const std::string &p_text) {
    switch (p_kind) {
    case LogLine::Kind::Print:
        std::fprintf(stdout, "%s\n", p_text.c_str());
        break;
    case LogLine::Kind::Warning:
        std::fprintf(stderr, "WARNING: %s\n", p_text.c_str());
        break;
    case LogLine::Kind::Error:
        std::fprintf(stderr, "ERROR: %s\n", p_text.c_str());
        break;
    }
}

} // namespace engine::output
