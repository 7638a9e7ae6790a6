#pragma once

#include <godot_cpp/core/binder_common.hpp>

#include <cstdint>
#include <type_traits>

namespace godot {

// A set of flags of one enum, passed as one integer.
template <class T> class BitField {
public:
    BitField(int64_t p_value = 0) : value(p_value) {}

    void set_flag(T p_flag) { value |= int64_t(p_flag); }
    bool has_flag(T p_flag) const { return (value & int64_t(p_flag)) != 0; }
    void clear_flag(T p_flag) { value &= ~int64_t(p_flag); }
    operator int64_t() const { return value; }

private:
    int64_t value;
};

template <class T> struct VariantCaster<BitField<T>> {
    static BitField<T> cast(const Variant &p_variant) { return BitField<T>(p_variant.operator int64_t()); }
};

} // namespace godot

// As VARIANT_ENUM_CAST: a bit field converts through its integer, so this only checks that it names an enum.
#define VARIANT_BITFIELD_CAST(m_enum)                                                                                  \
    namespace godot {                                                                                                  \
    static_assert(std::is_enum_v<m_enum>, "VARIANT_BITFIELD_CAST takes an enum");                                      \
    }
