#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace godot {

class Variant;
class Script;
class PackedByteArray;
class PackedInt32Array;
class PackedInt64Array;
class PackedFloat32Array;
class PackedFloat64Array;
class PackedStringArray;
class PackedVector2Array;
class PackedVector3Array;
class PackedColorArray;

// Shared by reference like the engine's arrays: copies see each other's changes; duplicate() separates.
// A typed array (set_typed, TypedArray) refuses elements of other types with the engine's error.
class Array {
public:
    Array();
    Array(const Array &p_from) = default;
    Array &operator=(const Array &p_from) = default;
    // A new array of the type, holding p_base's elements converted (all of them, or none).
    Array(const Array &p_base, int64_t p_type, const StringName &p_class_name, const Variant &p_script);
    // Each element as a Variant of the packed array's element type.
    Array(const PackedByteArray &p_from);
    Array(const PackedInt32Array &p_from);
    Array(const PackedInt64Array &p_from);
    Array(const PackedFloat32Array &p_from);
    Array(const PackedFloat64Array &p_from);
    Array(const PackedStringArray &p_from);
    Array(const PackedVector2Array &p_from);
    Array(const PackedVector3Array &p_from);
    Array(const PackedColorArray &p_from);
    ~Array();

    int64_t size() const;
    bool is_empty() const;
    void clear();
    // New elements of a typed array are its type's zero (nil for objects).
    int64_t resize(int64_t p_size);
    void set(int64_t p_index, const Variant &p_value);
    void push_back(const Variant &p_value);
    void append(const Variant &p_value) { push_back(p_value); }
    // All of p_array, or nothing when one element does not fit.
    void append_array(const Array &p_array);
    // Replaces the contents with p_array's, converted to this array's type (all of them, or none).
    void assign(const Array &p_array);
    void push_front(const Variant &p_value);
    Variant pop_back();
    Variant pop_front();
    int64_t insert(int64_t p_position, const Variant &p_value);
    void remove_at(int64_t p_position);
    void erase(const Variant &p_value);
    void fill(const Variant &p_value);
    int64_t find(const Variant &p_what, int64_t p_from = 0) const;
    int64_t rfind(const Variant &p_what, int64_t p_from = -1) const;
    int64_t count(const Variant &p_value) const;
    bool has(const Variant &p_value) const;
    Variant front() const;
    Variant back() const;
    void reverse();
    void sort();
    Array duplicate(bool p_deep = false) const;
    Array slice(int64_t p_begin, int64_t p_end = INT32_MAX, int64_t p_step = 1, bool p_deep = false) const;

    // Only on an empty, untyped array that nothing else shares.
    void set_typed(uint32_t p_type, const StringName &p_class_name, const Variant &p_script);
    bool is_typed() const;
    bool is_same_typed(const Array &p_array) const;
    int64_t get_typed_builtin() const;
    StringName get_typed_class_name() const;
    Variant get_typed_script() const;
    bool is_read_only() const;
    void make_read_only();

    const Variant &operator[](int64_t p_index) const;
    Variant &operator[](int64_t p_index);

    bool operator==(const Array &p_other) const;
    bool operator!=(const Array &p_other) const { return !(*this == p_other); }
    uint32_t hash() const;

private:
    struct Data;

    std::shared_ptr<Data> data;

    bool can_store(const Variant &p_value) const;
};

} // namespace godot

#include <godot_cpp/variant/variant.hpp>
