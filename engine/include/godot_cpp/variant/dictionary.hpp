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
    Variant get(const Variant &p_key, const Variant &p_default) const;
    Array keys() const;
    Array values() const;
    void merge(const Dictionary &p_dictionary, bool p_overwrite = false);
    Dictionary duplicate(bool p_deep = false) const;
    bool is_read_only() const;
    void make_read_only();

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
