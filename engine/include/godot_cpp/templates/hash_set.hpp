#pragma once

// HashSet: the binding's hash set, iterating in insertion order (erasing a key keeps the order
// of the others). Keys live in heap-allocated nodes on a doubly-linked list, indexed by a
// std::unordered_map through the set's Hasher and Comparator. Same names and signatures as the
// binding's templates/hash_set.hpp.

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace godot {

namespace hash_set_internal {

template <class TKey> struct Element {
    Element *next = nullptr;
    Element *prev = nullptr;
    const TKey key;

    explicit Element(const TKey &p_key) : key(p_key) {}
};

template <class TKey, class Hasher> struct KeyPtrHash {
    size_t operator()(const TKey *p_key) const { return static_cast<size_t>(Hasher::hash(*p_key)); }
};

template <class TKey, class Comparator> struct KeyPtrEqual {
    bool operator()(const TKey *p_a, const TKey *p_b) const { return Comparator::compare(*p_a, *p_b); }
};

} // namespace hash_set_internal

template <class TKey, class Hasher = HashMapHasherDefault, class Comparator = HashMapComparatorDefault<TKey>>
class HashSet {
    typedef hash_set_internal::Element<TKey> Element;
    typedef std::unordered_map<const TKey *, Element *, hash_set_internal::KeyPtrHash<TKey, Hasher>,
                               hash_set_internal::KeyPtrEqual<TKey, Comparator>>
        Index;

    Index index;
    Element *head_element = nullptr;
    Element *tail_element = nullptr;

    Element *_lookup(const TKey &p_key) const {
        typename Index::const_iterator it = index.find(&p_key);
        return it == index.end() ? nullptr : it->second;
    }

    void _link(Element *p_element) {
        if (tail_element == nullptr) {
            head_element = p_element;
        } else {
            p_element->prev = tail_element;
            tail_element->next = p_element;
        }
        tail_element = p_element;
        index.emplace(&p_element->key, p_element);
    }

    void _copy_from(const HashSet &p_other) {
        index.reserve(p_other.index.size());
        for (const Element *E = p_other.head_element; E != nullptr; E = E->next) {
            _link(new Element(E->key));
        }
    }

    void _take_from(HashSet &p_other) {
        index = std::move(p_other.index);
        head_element = p_other.head_element;
        tail_element = p_other.tail_element;
        p_other.index.clear();
        p_other.head_element = nullptr;
        p_other.tail_element = nullptr;
    }

public:
    _FORCE_INLINE_ uint32_t get_capacity() const { return static_cast<uint32_t>(index.bucket_count()); }
    _FORCE_INLINE_ uint32_t size() const { return static_cast<uint32_t>(index.size()); }
    _FORCE_INLINE_ bool is_empty() const { return index.empty(); }

    void clear() {
        Element *E = head_element;
        while (E != nullptr) {
            Element *next = E->next;
            delete E;
            E = next;
        }
        head_element = nullptr;
        tail_element = nullptr;
        index.clear();
    }

    _FORCE_INLINE_ bool has(const TKey &p_key) const { return _lookup(p_key) != nullptr; }

    bool erase(const TKey &p_key) {
        Element *E = _lookup(p_key);
        if (E == nullptr) {
            return false;
        }
        index.erase(&E->key);
        if (E->prev != nullptr) {
            E->prev->next = E->next;
        } else {
            head_element = E->next;
        }
        if (E->next != nullptr) {
            E->next->prev = E->prev;
        } else {
            tail_element = E->prev;
        }
        delete E;
        return true;
    }

    // Reserves room for at least p_new_capacity keys.
    void reserve(uint32_t p_new_capacity) { index.reserve(p_new_capacity); }

    /** Iterator API **/

    struct Iterator {
        _FORCE_INLINE_ const TKey &operator*() const { return E->key; }
        _FORCE_INLINE_ const TKey *operator->() const { return &E->key; }
        _FORCE_INLINE_ Iterator &operator++() {
            if (E) {
                E = E->next;
            }
            return *this;
        }
        _FORCE_INLINE_ Iterator &operator--() {
            if (E) {
                E = E->prev;
            }
            return *this;
        }

        _FORCE_INLINE_ bool operator==(const Iterator &b) const { return E == b.E; }
        _FORCE_INLINE_ bool operator!=(const Iterator &b) const { return E != b.E; }

        _FORCE_INLINE_ explicit operator bool() const { return E != nullptr; }

        _FORCE_INLINE_ Iterator() {}
        _FORCE_INLINE_ Iterator(const Iterator &p_it) { E = p_it.E; }
        _FORCE_INLINE_ Iterator &operator=(const Iterator &p_it) {
            E = p_it.E;
            return *this;
        }

    private:
        friend class HashSet;
        _FORCE_INLINE_ explicit Iterator(const Element *p_E) { E = p_E; }
        const Element *E = nullptr;
    };

    _FORCE_INLINE_ Iterator begin() const { return Iterator(head_element); }
    _FORCE_INLINE_ Iterator end() const { return Iterator(nullptr); }
    _FORCE_INLINE_ Iterator last() const { return Iterator(tail_element); }

    _FORCE_INLINE_ Iterator find(const TKey &p_key) const { return Iterator(_lookup(p_key)); }

    _FORCE_INLINE_ void remove(const Iterator &p_iter) {
        if (p_iter) {
            erase(*p_iter);
        }
    }

    /** Insert **/

    // A new key goes to the end; inserting a present key changes nothing. Returns the key's place.
    Iterator insert(const TKey &p_key) {
        Element *E = _lookup(p_key);
        if (E == nullptr) {
            E = new Element(p_key);
            _link(E);
        }
        return Iterator(E);
    }

    /** Constructors **/

    HashSet(const HashSet &p_other) { _copy_from(p_other); }

    HashSet(HashSet &&p_other) { _take_from(p_other); }

    HashSet &operator=(const HashSet &p_other) {
        if (this == &p_other) {
            return *this;
        }
        clear();
        _copy_from(p_other);
        return *this;
    }

    HashSet &operator=(HashSet &&p_other) {
        if (this == &p_other) {
            return *this;
        }
        clear();
        _take_from(p_other);
        return *this;
    }

    HashSet(uint32_t p_initial_capacity) { index.reserve(p_initial_capacity); }
    HashSet() {}

    void reset() { clear(); }

    ~HashSet() { clear(); }
};

} // namespace godot
