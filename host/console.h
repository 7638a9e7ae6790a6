#pragma once

#include <engine/runtime.hpp>

#include <chrono>
#include <string>

namespace host {

// What the progress display shows of a running game.
struct Progress {
    double sim_seconds = 0.0;
    int keys = 0;
    int hits = 0;
    // When the run started on the wall clock, for its speed.
    std::chrono::steady_clock::time_point wall_start;
};

// The host's output: time-stamped engine and HUD lines, a progress line kept in place on a terminal, and the
// closing summary, which --quiet keeps alone.
class Console {
public:
    explicit Console(bool quiet);
    ~Console();
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    void engine_line(const engine::LogLine &line);
    void hud_line(double sim_seconds, const std::string &text);
    // A line of the host's own, with the simulated time.
    void timed_line(double sim_seconds, const std::string &text);
    // Redrawn at most a few times a wall-clock second, and only on a terminal.
    void progress(const Progress &state);
    void summary_line(const std::string &text);
    // A warning of the host's own, on stderr, whatever --quiet says.
    void warning(const std::string &text);

private:
    bool quiet;
    bool terminal;
    bool progress_shown = false;
    std::chrono::steady_clock::time_point last_progress;

    void print(const std::string &line);
    void clear_progress();
};

} // namespace host
