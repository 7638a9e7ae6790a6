#pragma once

// The body the nine packed arrays share. Each public header (packed_int32_array.hpp, ...) names
// one class that derives from PackedArray<itself, element>, so that results come back as that class.

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/vector.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

namespace godot {

class Array;

namespace internal {

// Lets code that handles every packed array alike recognise one.
struct PackedArrayTag {};

// The binding passes integer elements as int64_t and float elements as double, the rest by reference.
template <class T, class = void> struct PackedArgument { using type = const T &; };
template <class T> struct PackedArgument<T, std::enable_if_t<std::is_integral_v<T>>> { using type = int64_t; };
template <class T> struct PackedArgument<T, std::enable_if_t<std::is_floating_point_v<T>>> { using type = double; };

// A value type: copies share their elements until one of them is written (copy-on-write).
template <class Derived, class T> class PackedArray : public PackedArrayTag {
public:
    using Argument = typename PackedArgument<T>::type;
    using Iterator = typename Vector<T>::Iterator;
    using ConstIterator = typename Vector<T>::ConstIterator;

    PackedArray() = default;
    // Each element converted as Variant converts it; defined with the Array conversions.
    PackedArray(const Array &p_from);

    int64_t size() const { return elements.size(); }
    bool is_empty() const { return elements.is_empty(); }

    void set(int64_t p_index, Argument p_value) {
        ERR_FAIL_INDEX(p_index, size());
        elements.set(int(p_index), T(p_value));
    }
    // false on success, as the engine's push_back.
    bool push_back(Argument p_value) { return elements.push_back(T(p_value)); }
    bool append(Argument p_value) { return push_back(p_value); }
    void append_array(const Derived &p_array) { elements.append_array(p_array.elements); }
    int64_t insert(int64_t p_at_index, Argument p_value) {
        ERR_FAIL_INDEX_V(p_at_index, size() + 1, ERR_INVALID_PARAMETER);
        return elements.insert(int(p_at_index), T(p_value));
    }
    void remove_at(int64_t p_index) {
        ERR_FAIL_INDEX(p_index, size());
        elements.remove_at(int(p_index));
    }
    void fill(Argument p_value) { elements.fill(T(p_value)); }
    // New elements are zero (empty, for strings).
    int64_t resize(int64_t p_new_size) {
        ERR_FAIL_COND_V(p_new_size > INT_MAX, ERR_OUT_OF_MEMORY);
        return elements.resize(int(p_new_size));
    }
    void clear() { elements.clear(); }

    bool has(Argument p_value) const { return elements.has(T(p_value)); }
    // A negative p_from finds nothing, as in the engine.
    int64_t find(Argument p_value, int64_t p_from = 0) const {
        return p_from > INT_MAX ? -1 : elements.find(T(p_value), int(std::max<int64_t>(p_from, INT_MIN)));
    }
    // A negative p_from counts from the end; out of range searches from the last element.
    int64_t rfind(Argument p_value, int64_t p_from = -1) const {
        const int64_t count = size();
        int64_t from = p_from < 0 ? count + p_from : p_from;
        if (from < 0 || from >= count) {
            from = count - 1;
        }
        const T value(p_value);
        for (int64_t i = from; i >= 0; i--) {
            if (elements[int(i)] == value) {
                return i;
            }
        }
        return -1;
    }
    int64_t count(Argument p_value) const { return std::count(elements.begin(), elements.end(), T(p_value)); }

    void reverse() { elements.reverse(); }
    void sort() { elements.sort(); }
    // On a sorted array: where p_value goes, before or after the elements equal to it.
    int64_t bsearch(Argument p_value, bool p_before = true) { return elements.bsearch(T(p_value), p_before); }
    // Negative bounds count from the end.
    Derived slice(int64_t p_begin, int64_t p_end = 2147483647) const {
        Derived result;
        result.elements = elements.slice(int(std::clamp<int64_t>(p_begin, INT_MIN, INT_MAX)),
                                         int(std::clamp<int64_t>(p_end, INT_MIN, INT_MAX)));
        return result;
    }
    Derived duplicate() { return static_cast<const Derived &>(*this); }

    // An index out of range stops the program, as the binding's does.
    const T &operator[](int64_t p_index) const {
        CRASH_BAD_INDEX(p_index, size());
        return elements.ptr()[p_index];
    }
    T &operator[](int64_t p_index) {
        CRASH_BAD_INDEX(p_index, size());
        return elements.ptrw()[p_index];
    }
    const T *ptr() const { return elements.ptr(); }
    T *ptrw() { return elements.ptrw(); }

    // Writing through the iterators of a non-const array never reaches its copies.
    Iterator begin() { return elements.begin(); }
    Iterator end() { return elements.end(); }
    ConstIterator begin() const { return elements.begin(); }
    ConstIterator end() const { return elements.end(); }

    bool operator==(const Derived &p_other) const { return elements == p_other.elements; }
    bool operator!=(const Derived &p_other) const { return !(*this == p_other); }
    bool operator!() const { return is_empty(); }
    Derived operator+(const Derived &p_other) const {
        Derived result = static_cast<const Derived &>(*this);
        result.append_array(p_other);
        return result;
    }

private:
    Vector<T> elements;
};

} // namespace internal

} // namespace godot
