/*
 * Decides whether a value may enter a typed array. validate serves single stores: it accepts a
 * matching type, converts the few pairs in converts_on_store in place, and passes objects on to
 * accepts_object for the class check, which Array::assign also calls directly. A refusal prints an
 * error naming the operation and returns false, so callers must test the result before storing.
 */
#include "core/variant/container_type.h"

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/variant/variant_access.h"

namespace engine {

using godot::String;
using godot::Variant;

namespace {

// The only conversions a typed array makes by itself.
bool converts_on_store(Variant::Type p_from, Variant::Type p_to) {
    return (p_from == Variant::INT && p_to == Variant::FLOAT) ||
           (p_from == Variant::STRING && p_to == Variant::STRING_NAME) ||
           (p_from == Variant::STRING_NAME && p_to == Variant::STRING);
}

} // namespace

bool ContainerType::validate(Variant &r_value, const char *p_operation) const {
    const Variant::Type value_type = r_value.get_type();
    // Null is let into an object array but not, say, into an int one, where it ends in the error
    // below.
    if (type == Variant::NIL || (value_type == Variant::NIL && type == Variant::OBJECT)) {
        return true;
    }
    if (value_type == type) {
        return type != Variant::OBJECT || accepts_object(r_value, p_operation);
    }
    if (converts_on_store(value_type, type)) {
        r_value = VariantAccess::converted(r_value, type);
        return true;
    }
    ERR_FAIL_V_MSG(false, String("Attempted to ") + p_operation + " a variable of type '" +
                              Variant::get_type_name(value_type) + "' into a TypedArray of type '" +
                              Variant::get_type_name(type) + "'.");
}

bool ContainerType::accepts_object(const Variant &p_value, const char *p_operation) const {
    // A freed object must be caught first, since get_validated_object gives null for it as for a
    // real null, which is accepted below.
    ERR_FAIL_COND_V_MSG(VariantAccess::is_freed_object(p_value), false,
                        String("Attempted to ") + p_operation +
                            " an invalid (previously freed?) object instance into a 'TypedArray'.");
    const godot::Object *object = p_value.get_validated_object();
    if (object == nullptr || class_name.is_empty()) {
        return true;
    }
    ERR_FAIL_COND_V_MSG(!godot::ClassDB::is_parent_class(object->get_class(), class_name), false,
                        String("Attempted to ") + p_operation + " an object of type '" + object->get_class() +
                            "' into a TypedArray, which does not inherit from '" + String(class_name) + "'.");
    return true;
}

} // namespace engine
