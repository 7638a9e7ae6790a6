/*
 * Supplies a freely assignable pair and a key/value entry whose key is fixed once built. The
 * comparators and the hasher beside them are small function types to hand to sorting and hashing
 * code. All of them rest on the operators and hashes of the element types.
 */
#pragma once

// Pair and KeyValue, as in the binding's templates/pair.hpp.

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>

#include <cstdint>

namespace godot {

template <class F, class S> struct Pair {
    F first;
    S second;

    Pair() : first(), second() {}

    Pair(F p_first, const S &p_second) : first(p_first), second(p_second) {}
};

template <class F, class S> bool operator==(const Pair<F, S> &p_left, const Pair<F, S> &p_right) {
    return (p_left.first == p_right.first) && (p_left.second == p_right.second);
}

template <class F, class S> bool operator!=(const Pair<F, S> &p_left, const Pair<F, S> &p_right) {
    return !(p_left == p_right);
}

// Lexicographic order: second decides only when the firsts are equal, so (1, 9) goes before (2,
// 0), and (2, 0) before (2, 5).
template <class F, class S> struct PairSort {
    bool operator()(const Pair<F, S> &A, const Pair<F, S> &B) const {
        if (A.first != B.first) {
            return A.first < B.first;
        }
        return A.second < B.second;
    }
};

template <class F, class S> struct PairHash {
    static uint32_t hash(const Pair<F, S> &P) {
        uint64_t h1 = HashMapHasherDefault::hash(P.first);
        uint64_t h2 = HashMapHasherDefault::hash(P.second);
        // The first hash takes the high 32 bits and the second the low, so order matters: hashes 1
        // and 2 give 0x100000002, swapped they give 0x200000001.
        return hash_one_uint64((h1 << 32) | h2);
    }
};

template <class K, class V> struct KeyValue {
    // Const, so an entry's value can change in place while its key cannot.
    const K key;
    V value;

    void operator=(const KeyValue &p_kv) = delete;

    _FORCE_INLINE_ KeyValue(const KeyValue &p_kv) : key(p_kv.key), value(p_kv.value) {}

    _FORCE_INLINE_ KeyValue(const K &p_key, const V &p_value) : key(p_key), value(p_value) {}

    // Layer extra: lets containers move a fresh value in instead of copying it.
    _FORCE_INLINE_ KeyValue(const K &p_key, V &&p_value) : key(p_key), value(static_cast<V &&>(p_value)) {}
};

template <class K, class V> bool operator==(const KeyValue<K, V> &p_left, const KeyValue<K, V> &p_right) {
    return (p_left.key == p_right.key) && (p_left.value == p_right.value);
}

template <class K, class V> bool operator!=(const KeyValue<K, V> &p_left, const KeyValue<K, V> &p_right) {
    return !(p_left == p_right);
}

template <class K, class V> struct KeyValueSort {
    // Values play no part: entries with equal keys count as equivalent here.
    bool operator()(const KeyValue<K, V> &A, const KeyValue<K, V> &B) const { return A.key < B.key; }
};

} // namespace godot
