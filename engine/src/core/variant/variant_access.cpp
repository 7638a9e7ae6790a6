/*
 * Bridges a Variant's run-time type and the compile-time alternatives of its storage. Two
 * templates recurse over the indices of Variant::Storage: zero_from finds the alternative that
 * reports a given type, converted_from runs the conversion operator of the alternative at a given
 * index. A conversion uses both, the first to turn the type into an index and the second to
 * convert. The other functions look at type tags or at the storage directly.
 */
#include "core/variant/variant_access.h"

#include "core/string/std_hash.h"

#include <godot_cpp/core/object.hpp>

#include <unordered_map>

namespace engine {

using godot::Variant;

// Walks the storage alternatives until one holds p_type.
template <size_t I> Variant VariantAccess::zero_from(Variant::Type p_type) {
    // Ends the recursion: emplace past the last alternative would not compile. A type that no
    // alternative reports gives nil.
    if constexpr (I == std::variant_size_v<Variant::Storage>) {
        return Variant();
    } else {
        Variant zero;
        zero.data.emplace<I>();
        return zero.get_type() == p_type ? zero : zero_from<I + 1>(p_type);
    }
}

template <size_t I> Variant VariantAccess::converted_from(const Variant &p_value, size_t p_index) {
    if constexpr (I == std::variant_size_v<Variant::Storage>) {
        return Variant();
    } else {
        using T = std::variant_alternative_t<I, Variant::Storage>;
        // Nil and object storage have no conversion here, so an index naming either runs on to the
        // end and gives nil.
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Variant::ObjectData>) {
            return converted_from<I + 1>(p_value, p_index);
        } else {
            return p_index == I ? Variant(p_value.operator T()) : converted_from<I + 1>(p_value, p_index);
        }
    }
}

Variant::Type VariantAccess::type_named(const godot::String &p_name) {
    // Built once: the engine's tables ask this for every property they give.
    static const std::unordered_map<godot::String, Variant::Type> types = [] {
        std::unordered_map<godot::String, Variant::Type> names;
        // Starts after NIL, since a name that is not found gives NIL anyway.
        for (int type = Variant::BOOL; type < Variant::VARIANT_MAX; type++) {
            names.emplace(Variant::get_type_name(Variant::Type(type)), Variant::Type(type));
        }
        return names;
    }();
    const auto found = types.find(p_name);
    return found != types.end() ? found->second : Variant::NIL;
}

Variant VariantAccess::zero_of(Variant::Type p_type) {
    return zero_from<0>(p_type);
}

Variant VariantAccess::converted(const Variant &p_value, Variant::Type p_type) {
    if (p_value.get_type() == p_type) {
        return p_value;
    }
    if (!Variant::can_convert_strict(p_value.get_type(), p_type)) {
        return Variant();
    }
    // For an int 3 asked as FLOAT, zero_of gives 0.0; the index of its storage picks the float
    // conversion, which gives 3.0.
    return converted_from<0>(p_value, zero_of(p_type).data.index());
}

Variant VariantAccess::in_type(const Variant &p_value, Variant::Type p_type) {
    if (p_type == Variant::NIL || p_type == Variant::OBJECT || p_value.get_type() == p_type) {
        return p_value;
    }
    const Variant result = converted(p_value, p_type);
    return result.get_type() == p_type ? result : p_value;
}

namespace {

bool is_packed_array(Variant::Type p_type) {
    // Relies on the packed array types standing together in the enum, from bytes to colours.
    return p_type >= Variant::PACKED_BYTE_ARRAY && p_type <= Variant::PACKED_COLOR_ARRAY;
}

} // namespace

bool VariantAccess::are_forms_of_one_value(Variant::Type p_a, Variant::Type p_b) {
    const auto pair = [&](Variant::Type p_x, Variant::Type p_y) {
        return (p_a == p_x && p_b == p_y) || (p_a == p_y && p_b == p_x);
    };
    // Two packed arrays of different element types are no pair, and neither is a type with itself.
    return pair(Variant::VECTOR2, Variant::VECTOR2I) || pair(Variant::RECT2, Variant::RECT2I) ||
           pair(Variant::VECTOR3, Variant::VECTOR3I) || pair(Variant::VECTOR4, Variant::VECTOR4I) ||
           (p_a == Variant::ARRAY && is_packed_array(p_b)) || (is_packed_array(p_a) && p_b == Variant::ARRAY);
}

bool VariantAccess::is_freed_object(const Variant &p_value) {
    const Variant::ObjectData *object = std::get_if<Variant::ObjectData>(&p_value.data);
    return object != nullptr && object->id != 0 && godot::ObjectDB::get_instance(object->id) == nullptr;
}

} // namespace engine
