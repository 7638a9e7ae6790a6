#pragma once

#include <godot_cpp/core/defs.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace godot {

// A null-terminated run of encoded characters, as String::utf8() produces. As in the engine, size()
// counts the terminator (0 when empty) and length() does not; get_data()/ptr() are never null.
template <class T> class CharStringT {
    std::basic_string<T> _data;

public:
    CharStringT() = default;
    CharStringT(const T *p_str, int64_t p_length) : _data(p_str, static_cast<size_t>(p_length)) {}
    explicit CharStringT(std::basic_string<T> p_data) : _data(std::move(p_data)) {}

    int64_t length() const { return static_cast<int64_t>(_data.size()); }
    int64_t size() const { return _data.empty() ? 0 : static_cast<int64_t>(_data.size()) + 1; }
    const T *get_data() const { return _data.c_str(); }
    const T *ptr() const { return _data.c_str(); }
    T *ptrw() { return _data.data(); }

    // Unchecked like the engine's; p_index == length() reads the terminator.
    const T &operator[](int64_t p_index) const { return _data.c_str()[p_index]; }
    T &operator[](int64_t p_index) { return _data.data()[p_index]; }

    CharStringT &operator+=(T p_char) {
        _data.push_back(p_char);
        return *this;
    }

    bool operator==(const CharStringT &p_other) const { return _data == p_other._data; }
    bool operator!=(const CharStringT &p_other) const { return _data != p_other._data; }
    bool operator<(const CharStringT &p_other) const { return _data < p_other._data; }
};

typedef CharStringT<char> CharString;
typedef CharStringT<char16_t> Char16String;
typedef CharStringT<char32_t> Char32String;
typedef CharStringT<wchar_t> CharWideString;

} // namespace godot
