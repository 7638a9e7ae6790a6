/*
 * Puts variadic front ends on functions that take an array of Variant pointers and a count, beside
 * a set of instance checks and scalar math helpers. Each variadic template packs its arguments
 * into a local holder, then passes the holder's pointers and count to the matching function whose
 * name ends in _internal. Because the first argument is a separate parameter, a call with no
 * arguments does not compile. Everything is static, and the class keeps no state.
 */
#pragma once

#include <godot_cpp/variant/variant.hpp>

namespace godot {

// The engine's global functions. The printing family joins its arguments' text with no separator.
class UtilityFunctions {
public:
    template <class... Args> static void print(const Variant &p_arg1, const Args &...p_args) {
        // The packed arguments stay in a named local so that the pointers taken from it are still
        // alive while the call below runs.
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        print_internal(arguments.pointers, arguments.count());
    }
    template <class... Args> static void print_rich(const Variant &p_arg1, const Args &...p_args) {
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        print_rich_internal(arguments.pointers, arguments.count());
    }
    template <class... Args> static void printerr(const Variant &p_arg1, const Args &...p_args) {
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        printerr_internal(arguments.pointers, arguments.count());
    }
    template <class... Args> static void push_error(const Variant &p_arg1, const Args &...p_args) {
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        push_error_internal(arguments.pointers, arguments.count());
    }
    template <class... Args> static void push_warning(const Variant &p_arg1, const Args &...p_args) {
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        push_warning_internal(arguments.pointers, arguments.count());
    }
    // Packs like the printing functions, but hands the resulting text back to the caller.
    template <class... Args> static String str(const Variant &p_arg1, const Args &...p_args) {
        const auto arguments = internal::pack_arguments(p_arg1, p_args...);
        return str_internal(arguments.pointers, arguments.count());
    }

    static bool is_instance_valid(const Variant &p_instance);
    static bool is_instance_id_valid(int64_t p_id);

    static double absf(double p_x);
    static double signf(double p_x);
    static double clampf(double p_value, double p_min, double p_max);
    // Stays in int64_t from end to end, so values beyond 2^53, which a double can't hold exactly,
    // are not rounded as they would be in clampf.
    static int64_t clampi(int64_t p_value, int64_t p_min, int64_t p_max);
    static double lerpf(double p_from, double p_to, double p_weight);
    static double move_toward(double p_from, double p_to, double p_delta);
    static double deg_to_rad(double p_deg);
    static double rad_to_deg(double p_rad);

    // The pointers are borrowed from the calling template's frame, and p_arg_count must match the
    // length of the array.
    static void print_internal(const Variant *const *p_args, int64_t p_arg_count);
    static void print_rich_internal(const Variant *const *p_args, int64_t p_arg_count);
    static void printerr_internal(const Variant *const *p_args, int64_t p_arg_count);
    static void push_error_internal(const Variant *const *p_args, int64_t p_arg_count);
    static void push_warning_internal(const Variant *const *p_args, int64_t p_arg_count);
    static String str_internal(const Variant *const *p_args, int64_t p_arg_count);
};

} // namespace godot
