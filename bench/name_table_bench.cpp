// What autopilot games leave behind in one runtime: StringName table entries and resident memory per game.
// Each game is a run of its own seed, as a long batch would play them, after one game that adds the names
// every game uses.

#include "console.h"
#include "core/string/string_access.h"
#include "game_runner.h"
#include "host_options.h"

#include <benchmark/benchmark.h>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/string.hpp>

#include <malloc.h>

#include <fstream>
#include <string>

namespace {

double resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Bytes the allocator has handed out and not had back: growth that RSS hides in pages already mapped.
double heap_kib_in_use() {
    return double(mallinfo2().uordblks) / 1024.0;
}

bool play(uint64_t seed, std::string &r_error) {
    host::HostOptions options;
    options.project_dir = ROVANEL_GAME_DIR;
    options.library = ROVANEL_GAME_LIBRARY;
    options.quiet = true;
    options.seed = seed;
    host::Console console(true);
    host::GameRunner runner(options, console);
    return runner.run(r_error);
}

void BM_NameTablePerGame(benchmark::State &state) {
    const int games = int(state.range(0));
    for (auto _ : state) {
        std::string error;
        if (!play(1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const size_t names_before = engine::StringAccess::interned_name_count();
        const double resident_before = resident_kib();
        const double heap_before = heap_kib_in_use();
        for (int game = 0; game < games; game++) {
            if (!play(uint64_t(game) + 2, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        state.counters["names_per_game"] =
            double(engine::StringAccess::interned_name_count() - names_before) / double(games);
        state.counters["heap_kib_per_game"] = (heap_kib_in_use() - heap_before) / double(games);
        state.counters["rss_kib_per_game"] = (resident_kib() - resident_before) / double(games);
    }
}

// What one generated name keeps in the table for good, to weigh names_per_game against heap_kib_per_game.
void BM_NameTableEntryBytes(benchmark::State &state) {
    constexpr int NAMES = 10000;
    int64_t round = 0;
    for (auto _ : state) {
        const double heap_before = heap_kib_in_use();
        for (int i = 0; i < NAMES; i++) {
            benchmark::DoNotOptimize(godot::StringName(godot::String("@Measured@") + godot::itos(round * NAMES + i)));
        }
        round++;
        state.counters["bytes_per_name"] = (heap_kib_in_use() - heap_before) * 1024.0 / NAMES;
    }
}
BENCHMARK(BM_NameTableEntryBytes)->Iterations(1);

} // namespace

BENCHMARK(BM_NameTablePerGame)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
