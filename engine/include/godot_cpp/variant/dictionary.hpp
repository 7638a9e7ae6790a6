#pragma once

#include <cstdint>
#include <memory>

namespace godot {

class Array;
class Variant;

// Shared by reference like the engine's dictionaries, iterated in insertion order.
class Dictionary {
public:
    Dictionary();
    Dictionary(const Dictionary &p_from) = default;
    Dictionary &operator=(const Dictionary &p_from) = default;
    ~Dictionary();

    int64_t size() const;
    bool is_empty() const;
    void clear();
    bool has(const Variant &p_key) const;
    bool has_all(const Array &p_keys) const;
    bool erase(const Variant &p_key);
    // Nil, or p_default, for a missing key; nothing is added.
    Variant get(const Variant &p_key, const Variant &p_default) const;
    Variant get(const Variant &p_key) const;
    // The first key, in insertion order, whose value equals p_value; nil when none does.
    Variant find_key(const Variant &p_value) const;
    Array keys() const;
    Array values() const;
    // Adds p_dictionary's entries after this one's; existing keys keep their values unless p_overwrite.
    void merge(const Dictionary &p_dictionary, bool p_overwrite = false);
    Dictionary duplicate(bool p_deep = false) const;
    bool is_read_only() const;
    void make_read_only();

    // A missing key: the const form reports it and gives nil, the other adds it with a nil value.
    const Variant &operator[](const Variant &p_key) const;
    Variant &operator[](const Variant &p_key);

    bool operator==(const Dictionary &p_other) const;
    bool operator!=(const Dictionary &p_other) const { return !(*this == p_other); }
    uint32_t hash() const;

private:
    struct Data;

    std::shared_ptr<Data> data;
};

} // namespace godot

#include <godot_cpp/variant/variant.hpp>
