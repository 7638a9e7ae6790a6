/*
 * Bakes navigation meshes scene by scene and stores the result in each scene's own text. The text
 * is searched for regions first, then an engine session with the project and the extension
 * instantiates the same scene. Each region is looked up in that instance by its node path, baked
 * there, and copied back under its sub-resource id. The file is replaced only when all of its
 * regions baked and the text changed. A scene that fails is reported on stderr and does not stop
 * the ones after it.
 */
#include "bake_command.h"

#include "engine_session.h"
#include "navigation_mesh_text.h"
#include "project_locator.h"
#include "scene_text.h"
#include "text_file.h"

#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/core/memory.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace host {

namespace fs = std::filesystem;

namespace {

const char *const REGION_TYPE = "NavigationRegion3D";
const char *const MESH_PROPERTY = "navigation_mesh";

// The res:// path of a file of the project, or nothing when it lies outside.
std::optional<std::string> resource_path(const fs::path &file, const fs::path &root) {
    // Both sides are made canonical because lexically_relative compares path elements only and
    // would be misled by links or "..". With root /g, /g/levels/a.tscn gives levels/a.tscn, while
    // /other/a.tscn gives ../other/a.tscn and is refused below.
    const fs::path relative = fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(root));
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return "res://" + relative.generic_string();
}

void fail(const std::string &scene, const std::string &message) {
    std::fprintf(stderr, "rovanel-play: %s: %s\n", scene.c_str(), message.c_str());
}

struct NodeDeleter {
    // Nodes are not reference counted and come from the engine's allocator, so a plain delete
    // would be wrong here.
    void operator()(godot::Node *node) const { memdelete(node); }
};

// Bakes one region of the instance into the text; false, said, when the region is not there to bake.
bool bake_region(godot::Node &instance, const SceneText::NodeProperty &region_entry, const std::string &scene,
                 SceneText &text) {
    // Without an id the scene text has no section to receive the result, so the region is refused
    // before any baking.
    const std::optional<std::string> id = SceneText::sub_resource_id(region_entry.value);
    if (!id) {
        fail(scene, region_entry.node_path + " keeps its navigation mesh in another file; bake that file's own scene");
        return false;
    }
    auto *region = godot::Object::cast_to<godot::NavigationRegion3D>(
        instance.get_node_or_null(godot::NodePath(region_entry.node_path.c_str())));
    if (region == nullptr || region->get_navigation_mesh().is_null()) {
        fail(scene, region_entry.node_path + " has no navigation mesh to bake");
        return false;
    }
    // False bakes on this thread, so the mesh is complete when the next lines read it.
    region->bake_navigation_mesh(false);
    const godot::Ref<godot::NavigationMesh> mesh = region->get_navigation_mesh();
    std::vector<godot::PackedInt32Array> polygons;
    for (int32_t i = 0; i < mesh->get_polygon_count(); i++) {
        polygons.push_back(mesh->get_polygon(i));
    }
    // Polygons hold indices into the vertices, so the two properties must come from the same bake
    // and be set together.
    text.set_sub_resource_properties(*id, {{"vertices", NavigationMeshText::vertices(mesh->get_vertices())},
                                           {"polygons", NavigationMeshText::polygons(polygons)}});
    std::printf("%s: %s: %lld vertices, %zu polygons\n", scene.c_str(), region_entry.node_path.c_str(),
                static_cast<long long>(mesh->get_vertices().size()), polygons.size());
    return true;
}

bool bake_scene(const std::string &scene, const HostOptions &options) {
    const std::string root = project_root_of(scene, options.project_dir);
    const std::optional<std::string> res_path = resource_path(scene, root);
    if (!res_path) {
        fail(scene, "not inside the project folder " + root);
        return false;
    }
    std::string content;
    if (!TextFile::read(scene, content)) {
        fail(scene, "cannot read the file");
        return false;
    }
    SceneText text(content);
    const std::vector<SceneText::NodeProperty> regions = text.node_properties(REGION_TYPE, MESH_PROPERTY);
    if (regions.empty()) {
        fail(scene, "no NavigationRegion3D of its own with a navigation mesh");
        return false;
    }
    engine::RuntimeOptions runtime_options;
    runtime_options.project_root = root;
    EngineSession session(runtime_options);
    std::string error;
    // The extension is tried only once the project is open, so error holds the reason of the step
    // that failed.
    if (!session.open_project(error) || !session.load_extension(options.library, error)) {
        fail(scene, error);
        return false;
    }
    const godot::Ref<godot::PackedScene> packed = godot::ResourceLoader::get_singleton()->load(
        res_path->c_str(), "PackedScene", godot::ResourceLoader::CACHE_MODE_IGNORE);
    // Declared after the session, so the nodes are freed while the runtime still exists.
    const std::unique_ptr<godot::Node, NodeDeleter> instance(packed.is_valid() ? packed->instantiate() : nullptr);
    if (!instance) {
        fail(scene, session.first_error("the scene did not load"));
        return false;
    }
    bool baked = true;
    for (const SceneText::NodeProperty &region : regions) {
        // The call stands left of && so that a failed region does not keep the others from being
        // tried and reported.
        baked = bake_region(*instance, region, scene, text) && baked;
    }
    // One failed region leaves the whole file as it was, even though others are already baked into
    // the text in memory.
    if (baked && text.text() != content && !TextFile::replace(scene, text.text())) {
        fail(scene, "cannot write the file");
        return false;
    }
    return baked;
}

} // namespace

int run_bake_navigation(const HostOptions &options) {
    bool all_baked = true;
    for (const std::string &scene : options.paths) {
        // As with the regions, the call comes first so that each scene gets its turn.
        all_baked = bake_scene(scene, options) && all_baked;
    }
    return all_baked ? 0 : 1;
}

} // namespace host
