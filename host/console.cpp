/*
 * Writes the host's lines to stdout and its warnings to stderr, around a progress line that is
 * redrawn in place. progress_shown records whether that line is on the screen; the other output
 * methods, and the destructor, erase it first so that no text lands behind it. Quiet stops timed
 * lines and progress, but not the summary or warnings.
 */
#include "console.h"

#include "run_summary.h"

#include <cstdio>
#include <unistd.h>

namespace host {

namespace {

constexpr std::chrono::milliseconds PROGRESS_INTERVAL(100);

// Pads to seven characters so that the lines align: 3.5 gives "[   3.50] ".
std::string time_stamp(double sim_seconds) {
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "[%7.2f] ", sim_seconds);
    return stamp;
}

const char *kind_prefix(engine::LogLine::Kind kind) {
    switch (kind) {
    case engine::LogLine::Kind::Warning:
        return "WARNING: ";
    case engine::LogLine::Kind::Error:
        return "ERROR: ";
    case engine::LogLine::Kind::Print:
        break;
    }
    return "";
}

} // namespace

// Asked once: with stdout sent to a file or pipe, no progress line and so no escape codes are
// written.
Console::Console(bool quiet) : quiet(quiet), terminal(isatty(fileno(stdout)) != 0) {}

Console::~Console() {
    clear_progress();
}

void Console::engine_line(const engine::LogLine &line) {
    std::string text = kind_prefix(line.kind) + line.text;
    if (!line.location.empty()) {
        text += " (at " + line.location + ")";
    }
    timed_line(double(line.ticks_msec) / 1000.0, text);
}

void Console::hud_line(double sim_seconds, const std::string &text) {
    timed_line(sim_seconds, "HUD: " + text);
}

void Console::progress(const Progress &state) {
    if (quiet || !terminal) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The interval holds only while the line is visible; after other output has erased it, the
    // next call redraws it at once.
    if (progress_shown && now - last_progress < PROGRESS_INTERVAL) {
        return;
    }
    last_progress = now;
    const double wall = std::chrono::duration<double>(now - state.wall_start).count();
    // Returns to the line's start and erases it before writing. No newline follows, so the flush
    // is what makes it appear.
    std::printf("\r\033[K%s keys %d  hits %d  x%.0f", time_stamp(state.sim_seconds).c_str(), state.keys, state.hits,
                RunSummary::speed_factor(state.sim_seconds, wall));
    std::fflush(stdout);
    progress_shown = true;
}

void Console::summary_line(const std::string &text) {
    clear_progress();
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void Console::warning(const std::string &text) {
    // Erasing also flushes stdout, so the progress line is gone before the text arrives on the
    // other stream.
    clear_progress();
    std::fprintf(stderr, "rovanel-play: warning: %s\n", text.c_str());
}

void Console::timed_line(double sim_seconds, const std::string &text) {
    if (!quiet) {
        print(time_stamp(sim_seconds) + text);
    }
}

void Console::print(const std::string &line) {
    clear_progress();
    std::printf("%s\n", line.c_str());
}

void Console::clear_progress() {
    if (progress_shown) {
        std::printf("\r\033[K");
        std::fflush(stdout);
        progress_shown = false;
    }
}

} // namespace host
