// The cost of reading the readers' test level from its text files, its instanced car, library and
// curve included (the cache ignored, deeply), and of instantiating it once read.

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

// A scene of many siblings under one parent, as a generated level or a big prop list is: reading and
// instantiating it costs in proportion to the number of nodes, as long as names are found without a walk
// of the siblings.
void BM_ReadAndInstantiateManySiblings(benchmark::State &state) {
    const std::filesystem::path project = std::filesystem::temp_directory_path() / "rovanel_bench_siblings";
    std::filesystem::create_directories(project);
    {
        std::ofstream file(project / "siblings.tscn");
        file << "[gd_scene format=3]\n\n[node name=\"Root\" type=\"Node3D\"]\n";
        for (int64_t i = 0; i < state.range(0); i++) {
            file << "\n[node name=\"Prop" << i << "\" type=\"Node3D\" parent=\".\"]\n";
        }
    }
    engine::RuntimeOptions options;
    options.project_root = project.string();
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    for (auto _ : state) {
        const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://siblings.tscn", "PackedScene",
                                                                             ResourceLoader::CACHE_MODE_IGNORE);
        Node *root = scene->instantiate();
        benchmark::DoNotOptimize(root);
        memdelete(root);
    }
    std::filesystem::remove_all(project);
}
BENCHMARK(BM_ReadAndInstantiateManySiblings)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
