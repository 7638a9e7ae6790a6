/*
 * Holds a script's source text and the exports read from it, without running anything.
 * set_source_code fills both together, and the getters and ScriptAccess only read the result, so
 * the two stay in agreement as long as the source changes through that method.
 */
#include <godot_cpp/classes/script.hpp>

#include "core/object/script_access.h"
#include "core/object/script_exports.h"
#include "core/object/stored_values.h"

#include <godot_cpp/core/class_db.hpp>

#include <algorithm>

namespace godot {

struct Script::Declarations {
    engine::ScriptExports exports;
};

// Allocated up front, so the methods below can dereference declarations before any source is set.
Script::Script() : declarations(std::make_unique<Declarations>()) {}

// Defaulted here, where Declarations is complete, because std::unique_ptr needs the whole type to
// delete it.
Script::~Script() = default;

// Nothing runs: the layer makes no instance of a script.
bool Script::can_instantiate() const {
    return false;
}

bool Script::has_source_code() const {
    return !source_code.is_empty();
}

String Script::get_source_code() const {
    return source_code;
}

// What the source exports is read at once, in the script's own language.
void Script::set_source_code(const String &p_code) {
    source_code = p_code;
    // Any class other than CSharpScript is read as GDScript. The old exports are replaced whole,
    // so references and pointers obtained earlier through ScriptAccess must not be used
    // afterwards.
    declarations->exports = is_class("CSharpScript") ? engine::ScriptExports::read_csharp(p_code)
                                                     : engine::ScriptExports::read_gdscript(p_code);
}

StringName Script::get_instance_base_type() const {
    return declarations->exports.base_type;
}

// A null result does not tell an unknown property from one whose default is null.
Variant Script::get_property_default_value(const StringName &p_property) {
    const engine::ScriptProperty *property = engine::ScriptAccess::find_property(*this, p_property);
    return property != nullptr ? property->default_value : Variant();
}

// The accessors are bound first because ADD_PROPERTY refers to them by name.
void Script::_bind_methods() {
    ClassDB::bind_method(D_METHOD("can_instantiate"), &Script::can_instantiate);
    ClassDB::bind_method(D_METHOD("has_source_code"), &Script::has_source_code);
    ClassDB::bind_method(D_METHOD("get_source_code"), &Script::get_source_code);
    ClassDB::bind_method(D_METHOD("set_source_code", "source"), &Script::set_source_code);
    ClassDB::bind_method(D_METHOD("get_instance_base_type"), &Script::get_instance_base_type);
    ClassDB::bind_method(D_METHOD("get_property_default_value", "property"), &Script::get_property_default_value);

    // A script a scene keeps inside itself stores its source under this name.
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "script/source", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR),
                 "set_source_code", "get_source_code");
}

} // namespace godot

namespace engine {

const std::vector<ScriptProperty> &ScriptAccess::properties(const godot::Script &p_script) {
    return p_script.declarations->exports.properties;
}

// The pointer leads into the script's own vector; null means no such export, and the first match
// wins.
const ScriptProperty *ScriptAccess::find_property(const godot::Script &p_script, const godot::StringName &p_name) {
    const std::vector<ScriptProperty> &declared = properties(p_script);
    const auto found = std::find_if(declared.begin(), declared.end(),
                                    [&](const ScriptProperty &p_property) { return p_property.info.name == p_name; });
    return found != declared.end() ? &*found : nullptr;
}

// Null when the object has no script. The pointer carries no reference, so it is good only while
// something, such as p_object, holds the script.
const godot::Script *ScriptAccess::script_of(const godot::Object &p_object) {
    const godot::Object *script = p_object.get_script();
    return godot::Object::cast_to<godot::Script>(script);
}

} // namespace engine
