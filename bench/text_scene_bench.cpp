// The cost of reading the readers' test level from its text files, its instanced car, library and
// curve included (the cache ignored, deeply), and of instantiating it once read.

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <benchmark/benchmark.h>

#include <string>

using namespace godot;

namespace {

const char *const LEVEL = "res://Levels/main.tscn";

engine::RuntimeOptions test_project() {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/project";
    return options;
}

void BM_ReadLevelScene(benchmark::State &state) {
    engine::Runtime runtime(test_project());
    runtime.set_echo(false);
    for (auto _ : state) {
        const Ref<PackedScene> scene =
            ResourceLoader::get_singleton()->load(LEVEL, "PackedScene", ResourceLoader::CACHE_MODE_IGNORE_DEEP);
        benchmark::DoNotOptimize(scene.ptr());
        runtime.clear_log();
    }
}
BENCHMARK(BM_ReadLevelScene);

void BM_InstantiateLevelScene(benchmark::State &state) {
    engine::Runtime runtime(test_project());
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(LEVEL, "PackedScene");
    for (auto _ : state) {
        Node *level = scene->instantiate();
        benchmark::DoNotOptimize(level);
        memdelete(level);
    }
}
BENCHMARK(BM_InstantiateLevelScene);

} // namespace
