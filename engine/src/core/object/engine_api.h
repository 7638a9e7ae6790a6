#pragma once

#include "core/string/std_hash.h"

#include <godot_cpp/core/property_info.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

// The engine's classes, their properties and enums, as the tables of engine/data give them: the 4.2 engine's
// (api_4_2) and what the layer adds for the files the editor writes (layer_api). Read once, on first use.
class EngineApi {
public:
    struct ClassRow {
        godot::StringName name;
        godot::StringName parent;
        bool is_abstract = false;
        // Whether the tables give the class's properties; an unchecked class keeps whatever it is given.
        bool checked = true;
    };

    struct PropertyRow {
        godot::StringName class_name;
        godot::StringName name;
        // A built-in type, a class, "Class[]" for a typed array, or empty for any value.
        godot::String type;
        godot::String enum_name;
        // As the editor writes the value; empty when the tables do not say.
        godot::String default_text;
        // Empty for a read-only property.
        godot::StringName setter;
        godot::StringName getter;
    };

    // A family of properties named by a pattern (see ClassDBAccess::PropertyPattern).
    struct PatternRow {
        godot::StringName class_name;
        godot::String pattern;
        godot::String type;
    };

    static const EngineApi &get();

    // Each after its parent.
    const std::vector<ClassRow> &classes() const { return class_rows; }
    // The 4.2 properties (with the header-only pairs that are properties), then the layer's; one row per class and
    // name, with 4.2's names.
    const std::vector<PropertyRow> &properties() const { return property_rows; }
    // Properties only newer engines have: a 4.2 engine, and so the layer, does not know them.
    const std::vector<PropertyRow> &newer_properties() const { return newer_rows; }
    const std::vector<PatternRow> &patterns() const { return pattern_rows; }

    // What the values of a property of this type and enum must fit.
    godot::PropertyInfo property_info(const godot::StringName &p_name, const godot::String &p_type,
                                      const godot::String &p_enum) const;
    // What the property holds before it is set: its default, else the zero of its type.
    godot::Variant default_value(const PropertyRow &p_row, const godot::PropertyInfo &p_info) const;
    // Whether other properties of the class share the row's setter, which then takes an index first.
    bool is_indexed(const PropertyRow &p_row) const;

private:
    std::vector<ClassRow> class_rows;
    std::vector<PropertyRow> property_rows;
    std::vector<PropertyRow> newer_rows;
    std::vector<PatternRow> pattern_rows;
    // "Class.Enum" (or a global enum's name) to "CONSTANT:value,...".
    std::unordered_map<godot::String, godot::String> enum_hints;
    std::set<godot::String> bitfields;
    // A class and a name in it.
    using NamePair = std::pair<godot::StringName, godot::StringName>;
    struct NamePairHash {
        size_t operator()(const NamePair &p_pair) const { return p_pair.first.hash() * 31u ^ p_pair.second.hash(); }
    };
    std::unordered_set<NamePair, NamePairHash> indexed_setters;

    EngineApi();
    void read_classes();
    void read_properties();
    void read_enums();
};

} // namespace engine
