/*
 * Decides whether a value read by name from a file may go into an object's property, sets it when
 * it may, and words the complaint when it may not. A name is first resolved by
 * ObjectAccess::target_of, outcome_for then holds the value against the description found there,
 * and ObjectAccess::assign does the setting. Reports resolve the target again instead of carrying
 * it along, so they must be given the same class or object, and the same property, that produced
 * the outcome. No state is kept here; what is noted goes to ReadDiagnostics.
 */
#include "core/object/property_assigner.h"

#include "core/io/read_diagnostics.h"
#include "core/object/class_db_access.h"
#include "core/object/object_access.h"
#include "core/string/string_split.h"
#include "core/variant/variant_access.h"

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/script.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <cmath>

namespace engine {

using godot::PropertyInfo;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

// BOOL counts as a number, so true fits a FLOAT property and 0.5 fits a BOOL one; the checks in
// number_fits and enum_fits narrow this for INT properties only.
bool is_number(Variant::Type p_type) {
    return p_type == Variant::BOOL || p_type == Variant::INT || p_type == Variant::FLOAT;
}

bool is_text(Variant::Type p_type) {
    return p_type == Variant::STRING || p_type == Variant::STRING_NAME;
}

// A float fits an integer property only when it has an integer value to give.
bool number_fits(Variant::Type p_to, const Variant &p_value) {
    if (p_to != Variant::INT || p_value.get_type() != Variant::FLOAT) {
        return true;
    }
    const double value = p_value;
    // The bound sits just under 2^63 (about 9.22e18), because converting a double outside the
    // range of int64_t is undefined in C++. A fraction does not disqualify a value: 2.7 passes,
    // while NaN and infinity do not.
    return std::isfinite(value) && std::fabs(value) < 9.2e18;
}

// An enum property takes only the values its hint lists ("A,B,C" counts from 0, "A:4,B:8" names them):
// its setter takes the enum type, which cannot hold another value.
bool enum_fits(const PropertyInfo &p_property, int64_t p_value) {
    if (p_property.type != Variant::INT || p_property.hint != godot::PROPERTY_HINT_ENUM ||
        p_property.hint_string.is_empty()) {
        return true;
    }
    int64_t next = 0;
    for (const String &entry : split(p_property.hint_string, ",")) {
        const int64_t colon = entry.rfind(":");
        // An entry without a number follows on from the one before it, so "A,B:5,C" gives 0, 5 and
        // 6.
        const int64_t value = colon < 0 ? next : entry.substr(colon + 1).to_int();
        if (value == p_value) {
            return true;
        }
        next = value + 1;
    }
    return false;
}

bool object_fits(const PropertyInfo &p_property, const Variant &p_value) {
    const godot::Object *object = p_value;
    const bool names_class =
        p_property.hint == godot::PROPERTY_HINT_RESOURCE_TYPE || p_property.hint == godot::PROPERTY_HINT_NODE_TYPE;
    // Null fits whatever class the hint names, and the test must come before the loop, which calls
    // through the pointer.
    if (object == nullptr || !names_class || p_property.hint_string.is_empty()) {
        return true;
    }
    // The hint may list several classes and one match is enough. is_class also accepts derived
    // classes, and the names are trimmed so that "A, B" works.
    for (const String &name : split(p_property.hint_string, ",", false)) {
        if (object->is_class(name.strip_edges())) {
            return true;
        }
    }
    return false;
}

// Words the rule that accepts applied, so its conditions must stay in step with enum_fits and
// object_fits. An enum hint "A,B" gives "one of A,B".
String expected_type(const PropertyInfo &p_property) {
    if (p_property.type == Variant::INT && p_property.hint == godot::PROPERTY_HINT_ENUM &&
        !p_property.hint_string.is_empty()) {
        return "one of " + p_property.hint_string;
    }
    if (p_property.type == Variant::OBJECT && !p_property.hint_string.is_empty() &&
        (p_property.hint == godot::PROPERTY_HINT_RESOURCE_TYPE || p_property.hint == godot::PROPERTY_HINT_NODE_TYPE)) {
        return p_property.hint_string;
    }
    return Variant::get_type_name(p_property.type);
}

// What was given: its type, its class when it is an object, its value for a number an enum lacks.
String given_type(const PropertyInfo &p_property, const Variant &p_value) {
    // For an enum the type alone would explain nothing, as an int was refused by an enum of ints;
    // the message shows 7 instead. Text given to an enum still falls through to its type name.
    if (p_property.hint == godot::PROPERTY_HINT_ENUM && is_number(p_value.get_type())) {
        return p_value.stringify();
    }
    const godot::Object *object = p_value;
    return object != nullptr ? object->get_class() : Variant::get_type_name(p_value.get_type());
}

} // namespace

bool PropertyAssigner::accepts(const PropertyInfo &p_property, const Variant &p_value) {
    const Variant::Type to = p_property.type;
    const Variant::Type from = p_value.get_type();
    // A property declared as NIL holds any Variant, so there is nothing to compare.
    if (to == Variant::NIL) {
        return true;
    }
    if (to == Variant::OBJECT) {
        return (from == Variant::OBJECT || from == Variant::NIL) && object_fits(p_property, p_value);
    }
    if (is_number(to) && is_number(from)) {
        // The order matters: number_fits has to pass before the value is converted to int64_t for
        // the enum test.
        return number_fits(to, p_value) && (to != Variant::INT || enum_fits(p_property, int64_t(p_value)));
    }
    // Equal types settle the matter only here, after objects and numbers have returned above: an
    // INT may still be missing from the enum's list, and an object may be of the wrong class.
    if (from == to) {
        return true;
    }
    // Text fits a NODE_PATH property, but a NODE_PATH given to a text property is left to the last
    // test.
    if ((is_text(to) || to == Variant::NODE_PATH) && is_text(from)) {
        return true;
    }
    return VariantAccess::are_forms_of_one_value(from, to);
}

namespace {

using Target = ObjectAccess::PropertyTarget;

// A property that cannot be written gives the same UNKNOWN as a missing one. This test also guards
// the dereference below, since info is null in a target of kind NONE.
PropertyAssigner::Outcome outcome_for(const Target &p_target, const Variant &p_value) {
    if (p_target.kind == Target::Kind::NONE || !p_target.writable) {
        return PropertyAssigner::Outcome::UNKNOWN;
    }
    return PropertyAssigner::accepts(*p_target.info, p_value) ? PropertyAssigner::Outcome::APPLIED
                                                              : PropertyAssigner::Outcome::WRONG_TYPE;
}

} // namespace

PropertyAssigner::Outcome PropertyAssigner::check(const StringName &p_class, const StringName &p_property,
                                                  const Variant &p_value) {
    return outcome_for(ObjectAccess::target_of(p_class, nullptr, p_property), p_value);
}

PropertyAssigner::Outcome PropertyAssigner::assign(godot::Object &p_object, const StringName &p_property,
                                                   const Variant &p_value) {
    const StringName class_name(p_object.get_class());
    const Outcome outcome = outcome_for(ObjectAccess::target_of(class_name, &p_object, p_property), p_value);
    // Only a wrong type stops here. UNKNOWN goes on, because the class's _set or metadata may
    // still take the name, which target_of does not tell; the result then rests on whether
    // ObjectAccess::assign found a taker.
    if (outcome == Outcome::WRONG_TYPE) {
        return Outcome::WRONG_TYPE;
    }
    return ObjectAccess::assign(p_object, p_property, p_value) ? Outcome::APPLIED : Outcome::UNKNOWN;
}

bool PropertyAssigner::assign_reporting(godot::Object &p_object, const StringName &p_property, const Variant &p_value,
                                        const String &p_path, int p_line) {
    const Outcome outcome = assign(p_object, p_property, p_value);
    report(outcome, p_object, p_property, p_value, p_path, p_line);
    if (outcome == Outcome::APPLIED) {
        report_script(p_property, p_value, p_path, p_line);
    }
    // The outcome does not say what took the value, so the target is looked up once more, and only
    // while diagnostics are being collected.
    if (outcome == Outcome::APPLIED && ReadDiagnostics::is_collecting()) {
        const StringName class_name(p_object.get_class());
        const Target::Kind kind = ObjectAccess::target_of(class_name, &p_object, p_property).kind;
        // These two kinds are values the object merely keeps, with no setter of the class behind
        // them. The last argument below is true when the class as a whole is not inert.
        if (kind == Target::Kind::STORED || kind == Target::Kind::PATTERN) {
            ReadDiagnostics::note_inert_property(class_name, p_property, !ClassDBAccess::is_inert_class(class_name));
        }
    }
    return outcome == Outcome::APPLIED;
}

void PropertyAssigner::report(Outcome p_outcome, const godot::Object &p_object, const StringName &p_property,
                              const Variant &p_value, const String &p_path, int p_line) {
    const StringName class_name(p_object.get_class());
    report_outcome(p_outcome, ObjectAccess::target_of(class_name, &p_object, p_property), class_name, p_property,
                   p_value, p_path, p_line);
}

// Pairs with check: both resolve the property without an object. A WRONG_TYPE that assign gave for
// a script's property needs the overload that takes the object, since only that one finds the
// description again.
void PropertyAssigner::report(Outcome p_outcome, const StringName &p_class, const StringName &p_property,
                              const Variant &p_value, const String &p_path, int p_line) {
    report_outcome(p_outcome, ObjectAccess::target_of(p_class, nullptr, p_property), p_class, p_property, p_value,
                   p_path, p_line);
}

void PropertyAssigner::report_outcome(Outcome p_outcome, const ObjectAccess::PropertyTarget &p_target,
                                      const StringName &p_class, const StringName &p_property, const Variant &p_value,
                                      const String &p_path, int p_line) {
    switch (p_outcome) {
    case Outcome::APPLIED:
        return;
    case Outcome::UNKNOWN:
        ReadDiagnostics::note_unknown_property(p_class, p_property);
        // The key holds neither path nor line, so the same unknown property in a second file adds
        // no second warning.
        ReadDiagnostics::warning_once("property " + String(p_class) + "." + String(p_property),
                                      ReadDiagnostics::format(p_path, p_line,
                                                              "Class '" + String(p_class) + "' has no property '" +
                                                                  String(p_property) + "'; it is skipped."));
        return;
    case Outcome::WRONG_TYPE:
        // This case reads info, so the target must be the one that refused the value. A String
        // given to a FLOAT property "speed" of class Foo reads "Property 'speed' of Foo takes
        // float, not String; the value is not applied."
        ReadDiagnostics::error(p_path, p_line,
                               "Property '" + String(p_property) + "' of " + String(p_class) + " takes " +
                                   expected_type(*p_target.info) + ", not " + given_type(*p_target.info, p_value) +
                                   "; the value is not applied.");
        return;
    }
}

void PropertyAssigner::report_script(const StringName &p_property, const Variant &p_value, const String &p_path,
                                     int p_line) {
    // Called for whatever property was applied, so most values yield null here; setting "script"
    // to null is silent too.
    const godot::Script *script = godot::Object::cast_to<godot::Script>(p_value.operator godot::Object *());
    if (p_property != StringName("script") || script == nullptr) {
        return;
    }
    ReadDiagnostics::note_script(script->get_path());
    ReadDiagnostics::warning_once("script " + script->get_path(),
                                  ReadDiagnostics::format(p_path, p_line,
                                                          "The script '" + script->get_path() +
                                                              "' does not run headless: what uses it keeps the "
                                                              "values of the properties it exports and runs none "
                                                              "of its code."));
}

} // namespace engine
