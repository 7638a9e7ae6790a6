/*
 * Fills the class database with what the engine's tables list and the bindings lack. Classes go in
 * first, then single properties, then name patterns, because the later passes skip a row whose
 * class does not exist. A row becomes a property calling real accessors when those are bound, and
 * a value kept on the object otherwise.
 */
#include "core/object/engine_api_classes.h"

#include "core/object/class_db_access.h"
#include "core/object/engine_api.h"

#include <godot_cpp/core/class_db.hpp>

#include <set>

namespace engine {

using godot::ClassDB;
using godot::StringName;

namespace {

using PropertyRow = EngineApi::PropertyRow;

// A row may lack a getter, but a getter it names must be bound too; otherwise the row is stored
// instead.
bool binds_accessors(const PropertyRow &p_row) {
    return !p_row.setter.is_empty() && ClassDB::get_method(p_row.class_name, p_row.setter) != nullptr &&
           (p_row.getter.is_empty() || ClassDB::get_method(p_row.class_name, p_row.getter) != nullptr);
}

void add_property(const EngineApi &p_api, const PropertyRow &p_row) {
    if (!ClassDB::class_exists(p_row.class_name) || ClassDBAccess::get_property(p_row.class_name, p_row.name)) {
        return;
    }
    const godot::PropertyInfo info = p_api.property_info(p_row.name, p_row.type, p_row.enum_name);
    // Properties that share an indexed setter skip this block: finding their setter in use under
    // another name would not make them duplicates.
    if (!p_row.setter.is_empty() && !p_api.is_indexed(p_row)) {
        // A row whose setter a bound property calls is that property under an older name.
        if (ClassDBAccess::find_property_with_setter(p_row.class_name, p_row.setter) != nullptr) {
            return;
        }
        // The layer has the accessors but no property on them: the property calls them.
        if (binds_accessors(p_row)) {
            ClassDB::add_property(p_row.class_name, info, p_row.setter, p_row.getter);
            return;
        }
    }
    // Read-only rows end here too, with an empty setter.
    ClassDBAccess::add_stored_property(p_row.class_name, info, p_api.default_value(p_row, info), p_row.setter,
                                       p_row.getter);
}

} // namespace

void register_engine_api_classes() {
    const EngineApi &api = EngineApi::get();
    std::set<StringName> checked;
    // Parents come before their children in the rows, so each inert class finds its parent
    // registered.
    for (const EngineApi::ClassRow &row : api.classes()) {
        if (!ClassDB::class_exists(row.name)) {
            ClassDBAccess::register_inert_class_below(row.name, row.parent, row.is_abstract);
        }
        if (row.checked) {
            checked.insert(row.name);
        }
    }
    for (const PropertyRow &row : api.properties()) {
        add_property(api, row);
    }
    for (const EngineApi::PatternRow &row : api.patterns()) {
        if (ClassDB::class_exists(row.class_name)) {
            ClassDBAccess::add_property_pattern(row.class_name, row.pattern,
                                                api.property_info(StringName(row.pattern), row.type, ""));
        }
    }
    // Classes the tables do not describe take any property and value, unchecked.
    for (const StringName &name : ClassDBAccess::get_class_list()) {
        // An inert class registered elsewhere has no row, so it is absent from the set just as an
        // unchecked one is.
        if (ClassDBAccess::is_inert_class(name) && checked.count(name) == 0) {
            ClassDBAccess::add_property_pattern(name, "{path}", api.property_info(name, "", ""));
        }
    }
}

} // namespace engine
