// The cost of one whole frame (a physics frame and an idle frame) of a key hunt at its highest caps:
// the arena of tests/flow/full_caps_arena.h with the car circling, twelve enemy cars, twelve drones
// chasing and four turrets firing. Every run measures the same simulated minute after the same warm-up.

#include "flow/full_caps_arena.h"
#include "instruction_counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace godot;

namespace {

constexpr int MEASURED_FRAMES = 3600;

engine::RuntimeOptions seeded() {
    engine::RuntimeOptions options;
    options.seed = 1;
    return options;
}

// Why the arena is not as the benchmark needs it, or empty.
std::string unsteady(const flow::arena::FullCapsArena &arena) {
    const CarPlayer *car = arena.car();
    if (car == nullptr) {
        return "the car is gone";
    }
    if (!car->is_on_ground() || car->get_local_velocity().z < 0.99f * flow::arena::CAR_TOP_SPEED) {
        return "the car is not driving at its top speed";
    }
    if (arena.drones_chasing() != flow::arena::DRONES) {
        return "a drone stopped chasing";
    }
    if (arena.count<CarPhysics>() != flow::arena::ENEMY_CARS) {
        return "an enemy car is gone";
    }
    return std::string();
}

// Apart from the set-up, so that callgrind can collect only here (--toggle-collect='*measure_frames*').
// Profiled, the game classes' share is counted too; its timer calls make those frames a little longer.
__attribute__((noinline)) void measure_frames(benchmark::State &bench, engine::Runtime &runtime, bool profiled) {
    bench::InstructionCounter instructions;
    const uint64_t instructions_before = instructions.available() ? instructions.read_count() : 0;
    runtime.set_profiling(profiled);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        runtime.iterate(1);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    runtime.set_profiling(false);
    const double frames = double(bench.iterations());
    if (profiled) {
        const double game = runtime.extension_time_usec() / frames;
        bench.counters["frame_us"] = elapsed.count() / frames;
        bench.counters["game_us"] = game;
        bench.counters["layer_us"] = elapsed.count() / frames - game;
    }
    if (instructions.available()) {
        bench.counters["instructions"] = double(instructions.read_count() - instructions_before) / frames;
    }
}

void BM_FullCapsFrame(benchmark::State &bench) {
    engine::Runtime runtime(seeded());
    runtime.set_echo(false);
    runtime.load_extension(&rovanel_library_init);
    flow::arena::FullCapsArena arena(runtime);
    arena.start();
    runtime.clear_log();
    if (const std::string reason = unsteady(arena); !reason.empty()) {
        bench.SkipWithError(reason.c_str());
        return;
    }

    measure_frames(bench, runtime, bench.range(0) != 0);
    if (const std::string reason = unsteady(arena); !reason.empty()) {
        bench.SkipWithError(reason.c_str());
    }
}

} // namespace

// Argument 1: profiled, with the game's and the layer's time per frame.
BENCHMARK(BM_FullCapsFrame)->Arg(0)->Arg(1)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);
