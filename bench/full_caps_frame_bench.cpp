// The cost of one whole frame (a physics frame and an idle frame) of a key hunt at its highest caps:
// the arena of tests/flow/full_caps_arena.h with the car circling, twelve enemy cars, twelve drones
// chasing and four turrets firing. Every run measures the same simulated minute after the same warm-up.
// Against Bullet alone, each frame is followed by one step of a Bullet world that copies the arena's.

#include "bullet_mirror.h"
#include "flow/full_caps_arena.h"
#include "instruction_counter.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/world3d.hpp>

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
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
    if (arena.drones_chasing() != arena.drones()) {
        return "a drone stopped chasing";
    }
    if (arena.count<CarPhysics>() != arena.enemy_cars()) {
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

// The arena started in the runtime, or null after skipping the benchmark with the reason; `p_after_frame` as
// FullCapsArena::start takes it.
std::unique_ptr<flow::arena::FullCapsArena> started_arena(benchmark::State &bench, engine::Runtime &runtime, int size,
                                                          const std::function<void()> &p_after_frame = nullptr) {
    runtime.set_echo(false);
    runtime.load_extension(&rovanel_library_init);
    auto arena = std::make_unique<flow::arena::FullCapsArena>(runtime, size);
    arena->start(240, 600, p_after_frame);
    runtime.clear_log();
    if (const std::string reason = unsteady(*arena); !reason.empty()) {
        bench.SkipWithError(reason.c_str());
        return nullptr;
    }
    return arena;
}

void BM_FullCapsFrame(benchmark::State &bench) {
    engine::Runtime runtime(seeded());
    const auto arena = started_arena(bench, runtime, 1);
    if (arena == nullptr) {
        return;
    }
    measure_frames(bench, runtime, bench.range(0) != 0);
    if (const std::string reason = unsteady(*arena); !reason.empty()) {
        bench.SkipWithError(reason.c_str());
    }
}

// Both apart, so that callgrind can count each (--toggle-collect='*layer_frame*' and '*bullet_alone_step*').
__attribute__((noinline)) void layer_frame(engine::Runtime &runtime) {
    runtime.iterate(1);
}

__attribute__((noinline)) void bullet_alone_step(bench::BulletMirror &mirror, double delta) {
    mirror.step(btScalar(delta));
}

double seconds_since(const std::chrono::steady_clock::time_point &p_start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - p_start).count();
}

// The argument is the arena's size. Each frame of the arena, then one step of Bullet alone on a copy of the
// arena's Bullet world as the frame left it; the time shown is the frame's. The copy follows the arena from its
// start, so that its bodies fell asleep touching what they touch in the arena.
void BM_FullCapsFrameAgainstBullet(benchmark::State &bench) {
    engine::Runtime runtime(seeded());
    engine::physics::Space &space =
        *engine::physics::PhysicsServer::get_singleton().get_space(runtime.root()->get_world_3d()->get_space());
    bench::BulletMirror mirror(space.get_world());
    const double delta = 1.0 / double(runtime.physics_ticks_per_second());
    const auto arena = started_arena(bench, runtime, int(bench.range(0)), [&mirror, delta]() {
        mirror.follow();
        mirror.step(btScalar(delta));
    });
    if (arena == nullptr) {
        return;
    }
    double frame_seconds = 0.0;
    double bullet_seconds = 0.0;
    double layer_manifolds = 0.0;
    double bullet_manifolds = 0.0;
    for (auto _ : bench) {
        const auto frame_start = std::chrono::steady_clock::now();
        layer_frame(runtime);
        const double frame = seconds_since(frame_start);
        mirror.follow();
        const auto bullet_start = std::chrono::steady_clock::now();
        bullet_alone_step(mirror, delta);
        bullet_seconds += seconds_since(bullet_start);
        frame_seconds += frame;
        layer_manifolds += space.get_world().getDispatcher()->getNumManifolds();
        bullet_manifolds += mirror.manifold_count();
        bench.SetIterationTime(frame);
    }
    const double frames = double(bench.iterations());
    bench.counters["frame_us"] = 1e6 * frame_seconds / frames;
    bench.counters["bullet_us"] = 1e6 * bullet_seconds / frames;
    bench.counters["ratio_to_bullet"] = frame_seconds / bullet_seconds;
    bench.counters["objects"] = mirror.object_count();
    // The same pairs of bodies touch in both worlds.
    bench.counters["layer_manifolds"] = layer_manifolds / frames;
    bench.counters["bullet_manifolds"] = bullet_manifolds / frames;
    if (const std::string reason = unsteady(*arena); !reason.empty()) {
        bench.SkipWithError(reason.c_str());
    }
}

} // namespace

// Argument 1: profiled, with the game's and the layer's time per frame.
BENCHMARK(BM_FullCapsFrame)->Arg(0)->Arg(1)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullCapsFrameAgainstBullet)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
