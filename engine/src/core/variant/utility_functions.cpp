/*
 * Joins Variant arguments into one text for the output layer, and answers small questions about
 * objects and numbers. The print, error and warning functions all go through emit_joined and
 * differ only in the kind they pass and in whether a source location goes with it. The instance
 * checks look at live objects, and the number functions forward to Math.
 */
#include <godot_cpp/variant/utility_functions.hpp>

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/core/object.hpp>

#include "core/string/print_output.h"

namespace godot {

namespace {
using engine::output::Kind;

void emit_joined(Kind p_kind, const Variant *const *p_args, int64_t p_arg_count,
                 const std::string &p_location = std::string()) {
    // The UTF-8 buffer is a temporary that lives until the end of this statement, so its pointer
    // must not be kept beyond the emit call.
    engine::output::emit(p_kind, UtilityFunctions::str_internal(p_args, p_arg_count).utf8().get_data(), p_location);
}
} // namespace

String UtilityFunctions::str_internal(const Variant *const *p_args, int64_t p_arg_count) {
    String joined;
    for (int64_t i = 0; i < p_arg_count; i++) {
        // Nothing is put between the parts: the arguments "a" and 1 give a1, and no arguments give
        // an empty string.
        joined += p_args[i]->stringify();
    }
    return joined;
}

void UtilityFunctions::print_internal(const Variant *const *p_args, int64_t p_arg_count) {
    emit_joined(Kind::Print, p_args, p_arg_count);
}

// Without a rich-text console the markup stays in the line, as a plain terminal shows it.
void UtilityFunctions::print_rich_internal(const Variant *const *p_args, int64_t p_arg_count) {
    emit_joined(Kind::Print, p_args, p_arg_count);
}

void UtilityFunctions::printerr_internal(const Variant *const *p_args, int64_t p_arg_count) {
    emit_joined(Kind::Error, p_args, p_arg_count);
}

// A pushed message is located where the engine's own push function raised it.
void UtilityFunctions::push_error_internal(const Variant *const *p_args, int64_t p_arg_count) {
    // The macros expand in this body, so moving them into emit_joined would give every message the
    // same location.
    emit_joined(Kind::Error, p_args, p_arg_count, engine::output::format_location(FUNCTION_STR, __FILE__, __LINE__));
}

void UtilityFunctions::push_warning_internal(const Variant *const *p_args, int64_t p_arg_count) {
    emit_joined(Kind::Warning, p_args, p_arg_count, engine::output::format_location(FUNCTION_STR, __FILE__, __LINE__));
}

bool UtilityFunctions::is_instance_valid(const Variant &p_instance) {
    // The type test comes first, so a Variant of another type gives false without an object
    // lookup.
    return p_instance.get_type() == Variant::OBJECT && p_instance.get_validated_object() != nullptr;
}

bool UtilityFunctions::is_instance_id_valid(int64_t p_id) {
    // The cast keeps all 64 bits, so an id with its top bit set, which arrives as a negative
    // number, still finds its object.
    return ObjectDB::get_instance(uint64_t(p_id)) != nullptr;
}

double UtilityFunctions::absf(double p_x) {
    return Math::abs(p_x);
}

double UtilityFunctions::signf(double p_x) {
    return Math::sign(p_x);
}

double UtilityFunctions::clampf(double p_value, double p_min, double p_max) {
    return Math::clamp(p_value, p_min, p_max);
}

int64_t UtilityFunctions::clampi(int64_t p_value, int64_t p_min, int64_t p_max) {
    return Math::clamp(p_value, p_min, p_max);
}

double UtilityFunctions::lerpf(double p_from, double p_to, double p_weight) {
    return Math::lerp(p_from, p_to, p_weight);
}

double UtilityFunctions::move_toward(double p_from, double p_to, double p_delta) {
    return Math::move_toward(p_from, p_to, p_delta);
}

double UtilityFunctions::deg_to_rad(double p_deg) {
    return Math::deg_to_rad(p_deg);
}

double UtilityFunctions::rad_to_deg(double p_rad) {
    return Math::rad_to_deg(p_rad);
}

} // namespace godot
