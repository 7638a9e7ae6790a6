#pragma once

#include <cstdint>
#include <type_traits>

namespace godot {

// A set of flags of one enum, as bound methods take and return them.
template <class T> class BitField {
    static_assert(std::is_enum_v<T>, "BitField takes an enum");
    int64_t value = 0;

public:
    BitField() = default;
    BitField(int64_t p_value) : value(p_value) {}
    BitField(T p_value) : value(int64_t(p_value)) {}

    BitField &set_flag(T p_flag) {
        value |= int64_t(p_flag);
        return *this;
    }
    bool has_flag(T p_flag) const { return (value & int64_t(p_flag)) != 0; }
    BitField &clear_flag(T p_flag) {
        value &= ~int64_t(p_flag);
        return *this;
    }
    operator int64_t() const { return value; }
};

} // namespace godot

// The flags convert through their integer; the macro only checks that it names an enum, as VARIANT_ENUM_CAST.
#define VARIANT_BITFIELD_CAST(m_enum)                                                                                  \
    namespace godot {                                                                                                  \
    static_assert(std::is_enum_v<m_enum>, "VARIANT_BITFIELD_CAST takes an enum");                                      \
    }
