// A whole autopilot game of the bundled project with the default seed, as rovanel-play --quiet plays it: menu,
// the drive to the exit, the end screen and back to the menu. The figure is simulated seconds per wall second.

#include "console.h"
#include "game_runner.h"
#include "host_options.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AutopilotGame(benchmark::State &state) {
    host::HostOptions options;
    options.project_dir = ROVANEL_GAME_DIR;
    options.library = ROVANEL_GAME_LIBRARY;
    options.quiet = true;
    double simulated = 0.0;
    int exits = 0;
    for (auto _ : state) {
        host::Console console(true);
        host::GameRunner runner(options, console);
        std::string error;
        if (!runner.run(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        simulated += runner.sim_seconds();
        exits += !runner.games().empty() && runner.games().front().outcome == host::Outcome::ExitReached;
    }
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["exit_reached"] = benchmark::Counter(double(exits), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_AutopilotGame)->Unit(benchmark::kMillisecond)->UseRealTime();
