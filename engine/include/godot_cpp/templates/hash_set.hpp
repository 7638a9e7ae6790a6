/*
 * Keeps a set of unique keys by forwarding to a HashMap, so lookup, order and the lifetime of keys
 * follow that map's rules. Its iterator wraps the map's read-only iterator and shows just the key.
 * Iterators therefore survive the insertion of other keys and the erasure of others, but not of
 * their own key.
 */
#pragma once

// HashSet: the binding's hash set, iterating in insertion order (erasing a key keeps the order
// of the others). It is a HashMap whose values carry nothing, seen through key-only iterators.

#include <godot_cpp/templates/hash_map.hpp>

#include <cstdint>
#include <utility>

namespace godot {

template <class TKey, class Hasher = HashMapHasherDefault, class Comparator = HashMapComparatorDefault<TKey>>
class HashSet {
    struct Nothing {};
    typedef HashMap<TKey, Nothing, Hasher, Comparator> Map;

    Map keys;

public:
    struct Iterator {
        // Const even for a mutable set: changing a stored key in place would leave it filed under
        // its old hash.
        _FORCE_INLINE_ const TKey &operator*() const { return position->key; }
        _FORCE_INLINE_ const TKey *operator->() const { return &position->key; }
        _FORCE_INLINE_ Iterator &operator++() {
            ++position;
            return *this;
        }
        _FORCE_INLINE_ Iterator &operator--() {
            --position;
            return *this;
        }
        _FORCE_INLINE_ bool operator==(const Iterator &p_other) const { return position == p_other.position; }
        _FORCE_INLINE_ bool operator!=(const Iterator &p_other) const { return position != p_other.position; }
        _FORCE_INLINE_ explicit operator bool() const { return bool(position); }

        Iterator() = default;

    private:
        friend class HashSet;
        // Private, so only the set can make an iterator that points at an element; a
        // default-constructed one equals end().
        explicit Iterator(typename Map::ConstIterator p_position) : position(p_position) {}
        typename Map::ConstIterator position;
    };

    HashSet() = default;
    explicit HashSet(uint32_t p_initial_capacity) { keys.reserve(p_initial_capacity); }

    _FORCE_INLINE_ uint32_t get_capacity() const { return keys.get_capacity(); }
    _FORCE_INLINE_ uint32_t size() const { return keys.size(); }
    _FORCE_INLINE_ bool is_empty() const { return keys.is_empty(); }
    void clear() { keys.clear(); }
    // Does the same as clear().
    void reset() { keys.clear(); }
    void reserve(uint32_t p_new_capacity) { keys.reserve(p_new_capacity); }

    _FORCE_INLINE_ bool has(const TKey &p_key) const { return keys.has(p_key); }
    bool erase(const TKey &p_key) { return keys.erase(p_key); }

    // A new key goes to the end; inserting a present key changes nothing. Returns the key's place.
    Iterator insert(const TKey &p_key) {
        // The check leaves a present key's node untouched.
        if (!keys.has(p_key)) {
            keys.insert(p_key, Nothing());
        }
        return find(p_key);
    }

    _FORCE_INLINE_ Iterator begin() const { return Iterator(keys.begin()); }
    _FORCE_INLINE_ Iterator end() const { return Iterator(keys.end()); }
    _FORCE_INLINE_ Iterator last() const { return Iterator(keys.last()); }
    // as_const selects the map's ConstIterator overload, the type that the wrapping iterator
    // stores.
    _FORCE_INLINE_ Iterator find(const TKey &p_key) const { return Iterator(std::as_const(keys).find(p_key)); }

    void remove(const Iterator &p_iterator) {
        if (p_iterator) {
            // Passes a reference to the key inside the node being erased, which works because the
            // map does not read it after the delete.
            erase(*p_iterator);
        }
    }
};

} // namespace godot
