#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// The RIDs of the node and of every collision object above it: the bodies that carry it, which
// must not stand in its own line of sight.
TypedArray<RID> self_and_carriers_of(const Node *node);

// The first body between two global points of the node's world, on every layer, past the excluded
// ones; an empty dictionary when nothing is hit.
Dictionary intersect_ray(const Node3D *node, const Vector3 &from, const Vector3 &to, const TypedArray<RID> &exclude);

} // namespace godot
