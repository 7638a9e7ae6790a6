#pragma once

#include "servers/navigation_3d/navigation_mesh_data.h"

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/rid.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace godot {
class NavigationMesh;
} // namespace godot

namespace engine::navigation {

class Map;
class Region;

// The process's navigation: maps and regions by RID, as the engine's navigation server keeps them.
class NavigationServer {
public:
    using MapChangedCallback = std::function<void(const godot::RID &)>;
    // How a mesh resource is read; the scene level provides it, as the server does not know resources.
    using MeshReader = NavigationMeshSource (*)(const godot::Ref<godot::NavigationMesh> &);

    static NavigationServer &get_singleton();

    godot::RID map_create();
    Map *get_map(const godot::RID &p_map) const;
    godot::RID region_create();
    Region *get_region(const godot::RID &p_region) const;
    // Maps and regions alike; false when the RID is neither.
    bool free(const godot::RID &p_rid);
    std::vector<godot::RID> get_maps() const;

    void set_mesh_reader(MeshReader p_reader) { mesh_reader = p_reader; }
    // The region reads the mesh at each synchronisation of its map; a null mesh gives it none.
    void region_set_navigation_mesh(Region &p_region, const godot::Ref<godot::NavigationMesh> &p_mesh) const;

    // The navigation step of the physics frame: every active map that changed rebuilds, in creation order, and
    // is reported to the callback.
    void sync();
    void set_map_changed_callback(MapChangedCallback p_callback) { map_changed = std::move(p_callback); }
    // End of a run: whatever is still alive goes, with the meshes its regions hold.
    void reset();

private:
    NavigationServer() = default;

    uint64_t last_id = 0;
    std::map<uint64_t, std::unique_ptr<Map>> maps;
    std::map<uint64_t, std::unique_ptr<Region>> regions;
    MapChangedCallback map_changed;
    MeshReader mesh_reader = nullptr;

    godot::RID next_rid();
};

} // namespace engine::navigation
