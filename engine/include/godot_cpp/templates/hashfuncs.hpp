/*
 * Turns keys into 32-bit hashes and decides when two keys are equal. The free functions are
 * building blocks: the ones taking a previous hash or seed can be chained to combine several
 * fields. HashMapHasherDefault picks one by the key's type through overloading, and
 * HashMapComparatorDefault supplies the matching equality. The two must stay consistent, so values
 * that compare equal, such as 0.0 and -0.0, are brought to one form before their bits are hashed.
 */
#pragma once

#include <godot_cpp/variant/rid.hpp>

// Hash helpers and the default hasher/comparator used by HashMap and HashSet.
// Same names and signatures as the binding's templates/hashfuncs.hpp; written for this layer.

#include <godot_cpp/core/defs.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#define HASH_MURMUR3_SEED 0x7F07C65

namespace godot {

// A declaration is enough here, as the members of Ref are needed only when the hash overload for
// it is instantiated.
template <class T> class Ref;

// DJB2 over a C string (used for const char * keys and by string types).
static _FORCE_INLINE_ uint32_t hash_djb2(const char *p_cstr) {
    // Read as unsigned so that bytes above 127 are not sign-extended into the upper bits of the
    // hash.
    const unsigned char *chr = reinterpret_cast<const unsigned char *>(p_cstr);
    uint32_t hash = 5381;
    uint32_t c;
    // Stops at the terminating zero. An empty string gives 5381; "a" gives 5381 * 33 = 177573,
    // then XOR 97 = 177604.
    while ((c = *chr++)) {
        hash = ((hash << 5) + hash) ^ c; // hash * 33 ^ c
    }
    return hash;
}

// Passing one result as p_prev of the next call continues the hash, so two pieces hash like the
// joined buffer. Zero bytes count too, unlike in hash_djb2, and a length of 0 returns p_prev.
static _FORCE_INLINE_ uint32_t hash_djb2_buffer(const uint8_t *p_buff, int p_len, uint32_t p_prev = 5381) {
    uint32_t hash = p_prev;
    for (int i = 0; i < p_len; i++) {
        hash = ((hash << 5) + hash) ^ p_buff[i];
    }
    return hash;
}

// Mixes the whole word in a single step, so the result differs from hashing its four bytes one by
// one.
static _FORCE_INLINE_ uint32_t hash_djb2_one_32(uint32_t p_in, uint32_t p_prev = 5381) {
    return ((p_prev << 5) + p_prev) ^ p_in;
}

static _FORCE_INLINE_ uint64_t hash_djb2_one_64(uint64_t p_in, uint64_t p_prev = 5381) {
    return ((p_prev << 5) + p_prev) ^ p_in;
}

// Thomas Wang's 64-bit to 32-bit integer hash.
static _FORCE_INLINE_ uint32_t hash_one_uint64(const uint64_t p_int) {
    // Unsigned arithmetic, so overflow in the steps below wraps around by definition.
    uint64_t v = p_int;
    v = (~v) + (v << 18);
    v = v ^ (v >> 31);
    v = v * 21;
    v = v ^ (v >> 11);
    v = v + (v << 6);
    v = v ^ (v >> 22);
    return static_cast<uint32_t>(v);
}

// r must be from 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
static _FORCE_INLINE_ uint32_t hash_rotl32(uint32_t x, int8_t r) {
    return (x << r) | (x >> (32 - r));
}

// Final mixing step, which spreads each input bit over the whole result. It is reversible, so
// distinct inputs stay distinct; 0 maps to 0.
static _FORCE_INLINE_ uint32_t hash_fmix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

// Adds one word to a running hash without the final mixing, so that calls can be chained; finish
// with hash_fmix32.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_32(uint32_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
    p_in *= 0xcc9e2d51;
    p_in = (p_in << 15) | (p_in >> 17);
    p_in *= 0x1b873593;

    p_seed ^= p_in;
    p_seed = (p_seed << 13) | (p_seed >> 19);
    p_seed = p_seed * 5 + 0xe6546b64;
    return p_seed;
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_64(uint64_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
    // Low half first, and its result seeds the high half, so swapping the two halves generally
    // changes the hash.
    p_seed = hash_murmur3_one_32(static_cast<uint32_t>(p_in & 0xFFFFFFFF), p_seed);
    return hash_murmur3_one_32(static_cast<uint32_t>(p_in >> 32), p_seed);
}

// Floats are normalised first: 0.0 and -0.0 hash alike, and so do all NaNs.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_float(float p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
    float f = p_in;
    if (f == 0.0f) {
        // Not a no-op: -0.0f also compares equal to 0.0f, and the assignment replaces its bits
        // 0x80000000 with 0.
        f = 0.0f;
    } else if (std::isnan(f)) {
        // NaN has many bit patterns; one fixed pattern stands for all of them.
        f = std::numeric_limits<float>::quiet_NaN();
    }
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return hash_murmur3_one_32(bits, p_seed);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_double(double p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
    double d = p_in;
    if (d == 0.0) {
        d = 0.0;
    } else if (std::isnan(d)) {
        d = std::numeric_limits<double>::quiet_NaN();
    }
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof(bits));
    return hash_murmur3_one_64(bits, p_seed);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_real(real_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
#ifdef REAL_T_IS_DOUBLE
    return hash_murmur3_one_double(p_in, p_seed);
#else
    return hash_murmur3_one_float(p_in, p_seed);
#endif
}

// Hashes whole 4-byte blocks first, then up to 3 left-over bytes, then the length. With length 7
// there is one block and a tail of 3 bytes. Blocks are read in the machine's byte order, so
// results can differ between platforms.
static _FORCE_INLINE_ uint32_t hash_murmur3_buffer(const void *key, int length,
                                                   const uint32_t seed = HASH_MURMUR3_SEED) {
    const uint8_t *data = static_cast<const uint8_t *>(key);
    const int nblocks = length / 4;

    uint32_t h1 = seed;
    const uint32_t c1 = 0xcc9e2d51;
    const uint32_t c2 = 0x1b873593;

    for (int i = 0; i < nblocks; i++) {
        uint32_t k1;
        // memcpy allows the data to start at an unaligned address.
        std::memcpy(&k1, data + i * 4, sizeof(k1));
        k1 *= c1;
        k1 = hash_rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = hash_rotl32(h1, 13);
        h1 = h1 * 5 + 0xe6546b64;
    }

    const uint8_t *tail = data + nblocks * 4;
    uint32_t k1 = 0;
    // The cases fall through on purpose: 3 left-over bytes run all three steps, 1 runs only the
    // last. With none, h1 is left alone.
    switch (length & 3) {
    case 3:
        k1 ^= static_cast<uint32_t>(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        k1 ^= static_cast<uint32_t>(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        k1 ^= tail[0];
        k1 *= c1;
        k1 = hash_rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        break;
    default:
        break;
    }

    // Separates buffers that differ only in trailing zero bytes: a zero tail leaves k1 at 0 and h1
    // unchanged.
    h1 ^= static_cast<uint32_t>(length);
    return hash_fmix32(h1);
}

// Takes a double, so a float argument is widened first. The hashed bits are added to p_prev * 33
// rather than XORed, and the sum is cut to 32 bits.
static _FORCE_INLINE_ uint32_t hash_djb2_one_float(double p_in, uint32_t p_prev = 5381) {
    double d = p_in;
    if (d == 0.0) {
        d = 0.0;
    } else if (std::isnan(d)) {
        d = std::numeric_limits<double>::quiet_NaN();
    }
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof(bits));
    return static_cast<uint32_t>(((p_prev << 5) + p_prev) + hash_one_uint64(bits));
}

template <class T> static _FORCE_INLINE_ uint32_t hash_make_uint32_t(T p_in) {
    static_assert(sizeof(T) <= sizeof(uint32_t), "type too large for hash_make_uint32_t");
    // Starts at zero so that the bytes a smaller T does not fill have a fixed value.
    uint32_t bits = 0;
    std::memcpy(&bits, &p_in, sizeof(T));
    return bits;
}

template <class T> static _FORCE_INLINE_ uint64_t hash_make_uint64_t(T p_in) {
    static_assert(sizeof(T) <= sizeof(uint64_t), "type too large for hash_make_uint64_t");
    uint64_t bits = 0;
    std::memcpy(&bits, &p_in, sizeof(T));
    return bits;
}

namespace hashfuncs_internal {
// Detects a const hash() member: if the call in the specialisation below does not compile, this
// false version is chosen instead of raising an error.
template <class T, class = void> struct has_hash_member : std::false_type {};
template <class T>
struct has_hash_member<T, std::void_t<decltype(std::declval<const T &>().hash())>> : std::true_type {};
} // namespace hashfuncs_internal

// One overload per kind of key. The integer width matters: an int 5 is only mixed by hash_fmix32,
// while a long long 5 passes through hash_one_uint64 first, so hashes of different key types
// should not be compared.
struct HashMapHasherDefault {
    // Class types (String, StringName, NodePath, Variant, user keys): their hash() member.
    template <class T, std::enable_if_t<hashfuncs_internal::has_hash_member<T>::value, int> = 0>
    static _FORCE_INLINE_ uint32_t hash(const T &p_value) {
        return static_cast<uint32_t>(p_value.hash());
    }

    static _FORCE_INLINE_ uint32_t hash(const RID &p_rid) { return hash_one_uint64(uint64_t(p_rid.get_id())); }

    // Enumerations hash as their underlying integer.
    template <class T, std::enable_if_t<std::is_enum<T>::value, int> = 0>
    static _FORCE_INLINE_ uint32_t hash(const T p_enum) {
        return hash(static_cast<std::underlying_type_t<T>>(p_enum));
    }

    // Hashes the address, not the object, so two equal objects at different addresses count as
    // different keys.
    template <class T> static _FORCE_INLINE_ uint32_t hash(const T *p_pointer) {
        return hash_one_uint64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p_pointer)));
    }

    // Uses the address of the referenced object, so all references to the same object hash alike.
    template <class T> static _FORCE_INLINE_ uint32_t hash(const Ref<T> &p_ref) {
        return hash_one_uint64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p_ref.ptr())));
    }

    static _FORCE_INLINE_ uint32_t hash(const char *p_cstr) { return hash_djb2(p_cstr); }

    static _FORCE_INLINE_ uint32_t hash(const unsigned long long p_int) { return hash_fmix32(hash_one_uint64(p_int)); }
    static _FORCE_INLINE_ uint32_t hash(const long long p_int) {
        return hash_fmix32(hash_one_uint64(static_cast<uint64_t>(p_int)));
    }
    static _FORCE_INLINE_ uint32_t hash(const unsigned long p_int) {
        return hash_fmix32(hash_one_uint64(static_cast<uint64_t>(p_int)));
    }
    static _FORCE_INLINE_ uint32_t hash(const long p_int) {
        return hash_fmix32(hash_one_uint64(static_cast<uint64_t>(static_cast<int64_t>(p_int))));
    }
    static _FORCE_INLINE_ uint32_t hash(const unsigned int p_int) { return hash_fmix32(p_int); }
    static _FORCE_INLINE_ uint32_t hash(const int p_int) { return hash_fmix32(static_cast<uint32_t>(p_int)); }
    static _FORCE_INLINE_ uint32_t hash(const unsigned short p_int) { return hash_fmix32(p_int); }
    // Negative values are sign-extended: a short -1 becomes 0xFFFFFFFF, the same as an int -1.
    static _FORCE_INLINE_ uint32_t hash(const short p_int) { return hash_fmix32(static_cast<uint32_t>(p_int)); }
    static _FORCE_INLINE_ uint32_t hash(const unsigned char p_int) { return hash_fmix32(p_int); }
    static _FORCE_INLINE_ uint32_t hash(const signed char p_int) { return hash_fmix32(static_cast<uint32_t>(p_int)); }
    static _FORCE_INLINE_ uint32_t hash(const char p_int) { return hash_fmix32(static_cast<uint32_t>(p_int)); }
    static _FORCE_INLINE_ uint32_t hash(const bool p_bool) { return hash_fmix32(p_bool ? 1u : 0u); }
    static _FORCE_INLINE_ uint32_t hash(const wchar_t p_wchar) { return hash_fmix32(static_cast<uint32_t>(p_wchar)); }
    static _FORCE_INLINE_ uint32_t hash(const char16_t p_uchar) { return hash_fmix32(p_uchar); }
    static _FORCE_INLINE_ uint32_t hash(const char32_t p_uchar) { return hash_fmix32(p_uchar); }
    static _FORCE_INLINE_ uint32_t hash(const float p_float) { return hash_fmix32(hash_murmur3_one_float(p_float)); }
    static _FORCE_INLINE_ uint32_t hash(const double p_double) {
        return hash_fmix32(hash_murmur3_one_double(p_double));
    }
};

// Requires operator== on the key type.
template <class T> struct HashMapComparatorDefault {
    static bool compare(const T &p_lhs, const T &p_rhs) { return p_lhs == p_rhs; }
};

// NaN is not equal to itself under ==, so without the second test a NaN key could be inserted
// again and again but never found. This pairs with the hash, which is the same for every NaN.
template <> struct HashMapComparatorDefault<float> {
    static bool compare(const float &p_lhs, const float &p_rhs) {
        return (p_lhs == p_rhs) || (std::isnan(p_lhs) && std::isnan(p_rhs));
    }
};

template <> struct HashMapComparatorDefault<double> {
    static bool compare(const double &p_lhs, const double &p_rhs) {
        return (p_lhs == p_rhs) || (std::isnan(p_lhs) && std::isnan(p_rhs));
    }
};

} // namespace godot
