// The CSG nodes: building the arena of the CSG tests (50 operations of every primitive, with collision) from an
// instanced scene, and reading and instancing that scene from its text.

#include "scene/3d/csg_shape3d_access.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/window.hpp>

#include <benchmark/benchmark.h>

#include <string>

using namespace godot;

namespace {

const char *const ARENA = "res://arena.tscn";

engine::RuntimeOptions csg_project() {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/csg";
    return options;
}

// From the instanced scene in the tree to the root's triangles and its collision body's.
void BM_BuildCSGArena(benchmark::State &state) {
    engine::Runtime runtime(csg_project());
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(ARENA, "PackedScene");
    for (auto _ : state) {
        state.PauseTiming();
        Node *arena = scene->instantiate();
        runtime.root()->add_child(arena);
        auto *level = arena->get_node<CSGShape3D>("Level");
        state.ResumeTiming();
        engine::CSGShape3DAccess::update_pending(*level);
        benchmark::DoNotOptimize(engine::CSGShape3DAccess::root_faces(*level).data());
        state.PauseTiming();
        memdelete(arena);
        runtime.iterate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCSGArena)->Unit(benchmark::kMillisecond);

void BM_ReadCSGScene(benchmark::State &state) {
    engine::Runtime runtime(csg_project());
    runtime.set_echo(false);
    for (auto _ : state) {
        const Ref<PackedScene> scene =
            ResourceLoader::get_singleton()->load(ARENA, "PackedScene", ResourceLoader::CACHE_MODE_IGNORE_DEEP);
        Node *arena = scene->instantiate();
        benchmark::DoNotOptimize(arena);
        memdelete(arena);
        runtime.clear_log();
    }
}
BENCHMARK(BM_ReadCSGScene);

} // namespace
