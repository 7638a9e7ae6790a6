// The cost of reading a GridMap level from its text files (the level and its mesh library, the cache ignored,
// deeply), and of instancing it: made, added to the tree, and its octants' bodies built by one physics frame.
// The arena is 48 x 48 floor cells walled round, 2496 cells in octants of 8 x 8 x 8.

#include <engine/runtime.hpp>
#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/window.hpp>

#include <benchmark/benchmark.h>

#include <string>

using namespace godot;

namespace {

const char *const ARENA = "res://arena.tscn";

// The levels' project, its uids learnt as the editor knows them.
engine::RuntimeOptions grid_map_project() {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/gridmap";
    return options;
}

void BM_ReadGridMapLevel(benchmark::State &state) {
    engine::Runtime runtime(grid_map_project());
    runtime.set_echo(false);
    runtime.load_project();
    for (auto _ : state) {
        const Ref<PackedScene> scene =
            ResourceLoader::get_singleton()->load(ARENA, "PackedScene", ResourceLoader::CACHE_MODE_IGNORE_DEEP);
        benchmark::DoNotOptimize(scene.ptr());
        runtime.clear_log();
    }
}
BENCHMARK(BM_ReadGridMapLevel)->Unit(benchmark::kMicrosecond);

void BM_InstanceGridMapLevel(benchmark::State &state) {
    engine::Runtime runtime(grid_map_project());
    runtime.set_echo(false);
    runtime.load_project();
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(ARENA, "PackedScene");
    Node *sample = scene->instantiate();
    state.counters["cells"] = double(Object::cast_to<GridMap>(sample)->get_used_cells().size());
    memdelete(sample);
    for (auto _ : state) {
        Node *level = scene->instantiate();
        runtime.root()->add_child(level);
        runtime.physics_frame();
        memdelete(level);
    }
}
BENCHMARK(BM_InstanceGridMapLevel)->Unit(benchmark::kMicrosecond);

} // namespace
