#pragma once

#include "core/object/script_access.h"

#include <godot_cpp/variant/string.hpp>

#include <vector>

namespace engine {

// What the layer reads of a script's source without running it: the class it extends and the properties it
// exports, with their types and defaults where the source writes them as plain values.
struct ScriptExports {
    godot::StringName base_type;
    std::vector<ScriptProperty> properties;

    // "extends Node3D", "@export var speed: float = 10.0", "@export_range(0, 1) var ratio := 0.5", an "@export"
    // on the line above its "var". A type the layer does not know takes any value; a default that is no plain
    // value leaves the property empty until it is set.
    static ScriptExports read_gdscript(const godot::String &p_source);
    // "partial class Car : RigidBody3D", "[Export] public float Speed { get; set; } = 10f;" and exported fields.
    static ScriptExports read_csharp(const godot::String &p_source);
};

} // namespace engine
