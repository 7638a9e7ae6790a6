#pragma once

#include <godot_cpp/classes/ref.hpp>

namespace godot {
class NavigationMesh;
class Node;
} // namespace godot

namespace engine {

// Bakes a navigation mesh from the source geometry under a node, in that node's space, replacing its vertices and
// polygons. Synchronous, and needs no running tree: a tool can bake scenes it has only built.
struct NavigationMeshBaker {
    static void bake(const godot::Ref<godot::NavigationMesh> &p_mesh, godot::Node *p_root);
};

} // namespace engine
