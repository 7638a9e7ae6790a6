/*
 * Stores key/value pairs for hashed lookup while keeping a stable order. Each access by key starts
 * in _lookup; new nodes enter through _link and single ones leave through _unlink, which keep the
 * list and the index in step. The map owns the nodes through the list, and the index only borrows
 * pointers into them, so both must describe the same set of nodes whenever a public method
 * returns. Copying builds new nodes, while moving hands over the existing ones.
 */
#pragma once

// HashMap: the binding's hash map, iterating in insertion order.
//
// Elements are heap-allocated HashMapElement nodes on a doubly-linked list (insertion order),
// so iterators and references to an element stay valid across inserts and across erasure of
// other elements. A std::unordered_map keyed by a pointer to each element's key is the index;
// it hashes and compares through the map's Hasher and Comparator. Same names and signatures as
// the binding's templates/hash_map.hpp.

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>
#include <godot_cpp/templates/pair.hpp>

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace godot {

template <class TKey, class TValue> struct HashMapElement {
    HashMapElement *next = nullptr;
    HashMapElement *prev = nullptr;
    KeyValue<TKey, TValue> data;

    HashMapElement() {}
    HashMapElement(const TKey &p_key, const TValue &p_value) : data(p_key, p_value) {}
    HashMapElement(const TKey &p_key, TValue &&p_value) : data(p_key, std::move(p_value)) {}
};

namespace hash_map_internal {

// Hashes the key behind the pointer, not the address, so a caller's own key finds a stored key of
// equal value.
template <class TKey, class Hasher> struct KeyPtrHash {
    size_t operator()(const TKey *p_key) const { return static_cast<size_t>(Hasher::hash(*p_key)); }
};

// Must agree with the hasher: two keys that compare equal have to hash alike, or a lookup may miss
// a stored key.
template <class TKey, class Comparator> struct KeyPtrEqual {
    bool operator()(const TKey *p_a, const TKey *p_b) const { return Comparator::compare(*p_a, *p_b); }
};

} // namespace hash_map_internal

template <class TKey, class TValue, class Hasher = HashMapHasherDefault,
          class Comparator = HashMapComparatorDefault<TKey>>
class HashMap {
public:
    typedef HashMapElement<TKey, TValue> Element;

private:
    typedef std::unordered_map<const TKey *, Element *, hash_map_internal::KeyPtrHash<TKey, Hasher>,
                               hash_map_internal::KeyPtrEqual<TKey, Comparator>>
        Index;

    Index index;
    Element *head_element = nullptr;
    Element *tail_element = nullptr;

    // Passes the address of the caller's key, so no key is copied to search. Returns null for a
    // missing key.
    Element *_lookup(const TKey &p_key) const {
        typename Index::const_iterator it = index.find(&p_key);
        return it == index.end() ? nullptr : it->second;
    }

    // Expects a fresh node with null links whose key is not in the map yet. For a present key
    // emplace would change nothing, leaving a node in the list that the index does not know.
    // Example: adding A and B at the back and then C at the front gives the order C, A, B.
    void _link(Element *p_element, bool p_front_insert) {
        if (head_element == nullptr) {
            head_element = p_element;
            tail_element = p_element;
        } else if (p_front_insert) {
            p_element->next = head_element;
            head_element->prev = p_element;
            head_element = p_element;
        } else {
            p_element->prev = tail_element;
            tail_element->next = p_element;
            tail_element = p_element;
        }
        // The index key points into the node itself, so it stays valid for as long as the node
        // lives.
        index.emplace(&p_element->data.key, p_element);
    }

    // Takes the node out of both structures but does not free it; that is left to the caller.
    void _unlink(Element *p_element) {
        // Must run while the node is alive, because erasing hashes and compares the key inside it.
        index.erase(&p_element->data.key);
        if (p_element->prev != nullptr) {
            p_element->prev->next = p_element->next;
        } else {
            // No predecessor means this was the first node. Removing the sole node sets head and
            // tail to null, which _link reads as an empty map.
            head_element = p_element->next;
        }
        if (p_element->next != nullptr) {
            p_element->next->prev = p_element->prev;
        } else {
            tail_element = p_element->prev;
        }
        p_element->next = nullptr;
        p_element->prev = nullptr;
    }

    // Expects this map to be empty. Following the other map's list rather than its index keeps the
    // order the same.
    void _copy_from(const HashMap &p_other) {
        index.reserve(p_other.index.size());
        for (const Element *E = p_other.head_element; E != nullptr; E = E->next) {
            _link(new Element(E->data.key, E->data.value), false);
        }
    }

    // Overwrites the links without freeing anything, so this map must be empty beforehand. The
    // nodes keep their addresses, so pointers to elements stay valid and now belong to this map.
    void _take_from(HashMap &p_other) {
        index = std::move(p_other.index);
        head_element = p_other.head_element;
        tail_element = p_other.tail_element;
        // A moved-from container has unspecified contents; clearing it makes the source a proper
        // empty map that can be used again.
        p_other.index.clear();
        p_other.head_element = nullptr;
        p_other.tail_element = nullptr;
    }

    // Being noreturn, it keeps get() from going on to dereference the null element.
    [[noreturn]] static void _crash_key_not_found(const char *p_function) {
        ::godot::_err_crash(p_function, __FILE__, __LINE__,
                            "FATAL: Condition \"!exists\" is true. HashMap key not found.");
    }

public:
    // This is the number of hash buckets, not of elements that fit.
    _FORCE_INLINE_ uint32_t get_capacity() const { return static_cast<uint32_t>(index.bucket_count()); }
    _FORCE_INLINE_ uint32_t size() const { return static_cast<uint32_t>(index.size()); }
    _FORCE_INLINE_ bool is_empty() const { return index.empty(); }

    void clear() {
        Element *E = head_element;
        while (E != nullptr) {
            // Read before the delete, since the link is part of the node being freed.
            Element *next = E->next;
            delete E;
            E = next;
        }
        head_element = nullptr;
        tail_element = nullptr;
        index.clear();
    }

    // Crashes (through the error macros' crash hook) when the key is missing, as the binding.
    TValue &get(const TKey &p_key) {
        Element *E = _lookup(p_key);
        if (unlikely(E == nullptr)) {
            _crash_key_not_found(FUNCTION_STR);
        }
        return E->data.value;
    }

    const TValue &get(const TKey &p_key) const {
        const Element *E = _lookup(p_key);
        if (unlikely(E == nullptr)) {
            _crash_key_not_found(FUNCTION_STR);
        }
        return E->data.value;
    }

    // Null means the key is missing, so this suits keys that may be absent, where get() would
    // crash. The pointer holds until the element is erased or its key replaced.
    const TValue *getptr(const TKey &p_key) const {
        const Element *E = _lookup(p_key);
        return E != nullptr ? &E->data.value : nullptr;
    }

    TValue *getptr(const TKey &p_key) {
        Element *E = _lookup(p_key);
        return E != nullptr ? &E->data.value : nullptr;
    }

    _FORCE_INLINE_ bool has(const TKey &p_key) const { return _lookup(p_key) != nullptr; }

    // p_key may refer to the stored key itself, as it does when called from remove(): it is last
    // read in _lookup, before the node is deleted.
    bool erase(const TKey &p_key) {
        Element *E = _lookup(p_key);
        if (E == nullptr) {
            return false;
        }
        _unlink(E);
        delete E;
        return true;
    }

    // Gives the element of p_old_key the key p_new_key, keeping its value and its place.
    // Fails when p_new_key is already present or p_old_key is missing.
    bool replace_key(const TKey &p_old_key, const TKey &p_new_key) {
        // Without this case, replacing a key by an equal one would fail below as already present.
        // The stored key is left as it is.
        if (Comparator::compare(p_old_key, p_new_key)) {
            return has(p_old_key);
        }
        ERR_FAIL_COND_V(has(p_new_key), false);
        Element *old_element = _lookup(p_old_key);
        ERR_FAIL_NULL_V(old_element, false);
        // A new node takes over the value and the old one's place, so A, B, C with B replaced by D
        // becomes A, D, C. Pointers and iterators to the old element are invalid afterwards, even
        // though its value lives on.
        Element *new_element = new Element(p_new_key, std::move(old_element->data.value));
        // The old entry has to go before its node is deleted, as its key pointer leads into that
        // node.
        index.erase(&old_element->data.key);
        new_element->prev = old_element->prev;
        new_element->next = old_element->next;
        if (new_element->prev != nullptr) {
            new_element->prev->next = new_element;
        } else {
            head_element = new_element;
        }
        if (new_element->next != nullptr) {
            new_element->next->prev = new_element;
        } else {
            tail_element = new_element;
        }
        index.emplace(&new_element->data.key, new_element);
        delete old_element;
        return true;
    }

    // Reserves room for at least p_new_capacity elements.
    void reserve(uint32_t p_new_capacity) { index.reserve(p_new_capacity); }

    /** Iterator API **/

    struct ConstIterator {
        _FORCE_INLINE_ const KeyValue<TKey, TValue> &operator*() const { return E->data; }
        _FORCE_INLINE_ const KeyValue<TKey, TValue> *operator->() const { return &E->data; }
        // Stepping past the last element gives null, which equals end(); a further step stays
        // there. The step reads the current node, so a loop that erases the current element must
        // advance first.
        _FORCE_INLINE_ ConstIterator &operator++() {
            if (E) {
                E = E->next;
            }
            return *this;
        }
        // Cannot step back from end(), because a null position has no link to the tail; start from
        // last() to walk backwards.
        _FORCE_INLINE_ ConstIterator &operator--() {
            if (E) {
                E = E->prev;
            }
            return *this;
        }

        _FORCE_INLINE_ bool operator==(const ConstIterator &b) const { return E == b.E; }
        _FORCE_INLINE_ bool operator!=(const ConstIterator &b) const { return E != b.E; }

        _FORCE_INLINE_ explicit operator bool() const { return E != nullptr; }

        _FORCE_INLINE_ ConstIterator(const HashMapElement<TKey, TValue> *p_E) { E = p_E; }
        _FORCE_INLINE_ ConstIterator() {}
        _FORCE_INLINE_ ConstIterator(const ConstIterator &p_it) { E = p_it.E; }
        _FORCE_INLINE_ ConstIterator &operator=(const ConstIterator &p_it) {
            E = p_it.E;
            return *this;
        }

    private:
        const HashMapElement<TKey, TValue> *E = nullptr;
    };

    struct Iterator {
        _FORCE_INLINE_ KeyValue<TKey, TValue> &operator*() const { return E->data; }
        _FORCE_INLINE_ KeyValue<TKey, TValue> *operator->() const { return &E->data; }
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

        _FORCE_INLINE_ Iterator(HashMapElement<TKey, TValue> *p_E) { E = p_E; }
        _FORCE_INLINE_ Iterator() {}
        _FORCE_INLINE_ Iterator(const Iterator &p_it) { E = p_it.E; }
        _FORCE_INLINE_ Iterator &operator=(const Iterator &p_it) {
            E = p_it.E;
            return *this;
        }

        // Lets a mutable iterator be used where a read-only one is expected; there is no
        // conversion the other way.
        operator ConstIterator() const { return ConstIterator(E); }

    private:
        HashMapElement<TKey, TValue> *E = nullptr;
    };

    _FORCE_INLINE_ Iterator begin() { return Iterator(head_element); }
    _FORCE_INLINE_ Iterator end() { return Iterator(nullptr); }
    _FORCE_INLINE_ Iterator last() { return Iterator(tail_element); }

    _FORCE_INLINE_ Iterator find(const TKey &p_key) { return Iterator(_lookup(p_key)); }

    // Ignores an end iterator. Otherwise it looks the element up again by its key, and the
    // iterator passed in dangles afterwards.
    _FORCE_INLINE_ void remove(const Iterator &p_iter) {
        if (p_iter) {
            erase(p_iter->key);
        }
    }

    _FORCE_INLINE_ ConstIterator begin() const { return ConstIterator(head_element); }
    _FORCE_INLINE_ ConstIterator end() const { return ConstIterator(nullptr); }
    _FORCE_INLINE_ ConstIterator last() const { return ConstIterator(tail_element); }

    _FORCE_INLINE_ ConstIterator find(const TKey &p_key) const { return ConstIterator(_lookup(p_key)); }

    /** Indexing **/

    // Crashes when the key is missing, as the binding.
    _FORCE_INLINE_ const TValue &operator[](const TKey &p_key) const { return get(p_key); }

    // Inserts a default-constructed value at the end when the key is missing.
    _FORCE_INLINE_ TValue &operator[](const TKey &p_key) {
        Element *E = _lookup(p_key);
        if (E == nullptr) {
            // Creates the element even if the caller only meant to read, so size() grows by one;
            // use getptr() or has() to test for a key.
            E = new Element(p_key, TValue());
            _link(E, false);
        }
        return E->data.value;
    }

    /** Insert **/

    // A new key goes to the end (or the front); an existing key keeps its place, gets p_value.
    Iterator insert(const TKey &p_key, const TValue &p_value, bool p_front_insert = false) {
        Element *E = _lookup(p_key);
        if (E != nullptr) {
            // p_front_insert has no effect here: the element is not moved.
            E->data.value = p_value;
            return Iterator(E);
        }
        E = new Element(p_key, p_value);
        _link(E, p_front_insert);
        return Iterator(E);
    }

    /** Constructors **/

    HashMap(const HashMap &p_other) { _copy_from(p_other); }

    HashMap(HashMap &&p_other) { _take_from(p_other); }

    HashMap &operator=(const HashMap &p_other) {
        // Needed because clear() would destroy the source before it could be copied.
        if (this == &p_other) {
            return *this;
        }
        clear();
        _copy_from(p_other);
        return *this;
    }

    HashMap &operator=(HashMap &&p_other) {
        if (this == &p_other) {
            return *this;
        }
        // Frees this map's own nodes first, since _take_from overwrites the only pointers to them.
        clear();
        _take_from(p_other);
        return *this;
    }

    // Reserves buckets only; the map starts with no elements.
    HashMap(uint32_t p_initial_capacity) { index.reserve(p_initial_capacity); }
    HashMap() {}

    ~HashMap() { clear(); }
};

} // namespace godot
