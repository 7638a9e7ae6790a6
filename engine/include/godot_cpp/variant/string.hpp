#pragma once

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/variant/char_string.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace godot {

class StringName;
class NodePath;

// The engine's string: a sequence of Unicode code points (char32_t), value semantics.
// Names and signatures follow the binding; behaviours follow the engine (see string.cpp for the
// rules of each method). Anything not in the binding is marked engine-internal and must not be
// used from src/.
class String {
    std::u32string _data;

public:
    String() = default;
    String(const String &) = default;
    String(String &&) noexcept = default;
    String &operator=(const String &) = default;
    String &operator=(String &&) noexcept = default;
    ~String() = default;

    // The binding decodes const char * as Latin-1 (each byte is one code point); use
    // String::utf8() for UTF-8 text. A null pointer gives the empty string.
    String(const char *p_from);
    String(const wchar_t *p_from);    // UTF-32 where wchar_t is 32 bits, UTF-16 otherwise
    String(const char16_t *p_from);   // UTF-16
    String(const char32_t *p_from);   // code points
    String(const StringName &p_name); // defined in string_name.cpp
    String(const NodePath &p_path);   // defined in node_path.cpp

    static String utf8(const char *p_from, int64_t p_len = -1);
    static String utf16(const char16_t *p_from, int64_t p_len = -1);
    static String chr(int64_t p_char);

    static String num(double p_number, int64_t p_decimals = -1);
    static String num_int64(int64_t p_number, int64_t p_base = 10, bool p_capitalize_hex = false);
    static String num_uint64(uint64_t p_number, int64_t p_base = 10, bool p_capitalize_hex = false);
    static String num_real(double p_number, bool p_trailing = true);
    static String num_scientific(double p_number);

    CharString utf8() const;
    CharString ascii() const; // Latin-1 bytes; code points above U+00FF become ' ' (reported)
    Char16String utf16() const;
    Char32String utf32() const;
    CharWideString wide_string() const;

    int64_t length() const { return static_cast<int64_t>(_data.size()); }
    bool is_empty() const { return _data.empty(); }
    const char32_t *ptr() const { return _data.c_str(); }
    char32_t *ptrw() { return _data.data(); }
    // Index-checked: length() itself reads the terminator (0); beyond is reported and gives 0.
    char32_t operator[](int64_t p_index) const;
    int64_t unicode_at(int64_t p_index) const;

    String &operator+=(const String &p_str);
    String &operator+=(const char *p_str);
    String &operator+=(const wchar_t *p_str);
    String &operator+=(const char16_t *p_str);
    String &operator+=(const char32_t *p_str);
    String &operator+=(char32_t p_char);

    String operator+(const String &p_str) const;
    String operator+(const char *p_str) const;
    String operator+(const wchar_t *p_str) const;
    String operator+(const char16_t *p_str) const;
    String operator+(const char32_t *p_str) const;
    String operator+(char32_t p_char) const;

    bool operator==(const String &p_str) const { return _data == p_str._data; }
    bool operator!=(const String &p_str) const { return _data != p_str._data; }
    bool operator==(const char *p_str) const;
    bool operator!=(const char *p_str) const { return !(*this == p_str); }
    bool operator==(const char32_t *p_str) const;
    bool operator!=(const char32_t *p_str) const { return !(*this == p_str); }
    bool operator==(const wchar_t *p_str) const { return *this == String(p_str); }
    bool operator!=(const wchar_t *p_str) const { return !(*this == p_str); }
    // Lexicographic by code point; a prefix orders first.
    bool operator<(const String &p_str) const { return _data < p_str._data; }
    bool operator<=(const String &p_str) const { return _data <= p_str._data; }
    bool operator>(const String &p_str) const { return _data > p_str._data; }
    bool operator>=(const String &p_str) const { return _data >= p_str._data; }

    int64_t casecmp_to(const String &p_to) const;   // -1, 0, 1
    int64_t nocasecmp_to(const String &p_to) const; // same, ignoring case

    bool begins_with(const String &p_text) const;
    bool ends_with(const String &p_text) const;
    int64_t find(const String &p_what, int64_t p_from = 0) const;
    int64_t findn(const String &p_what, int64_t p_from = 0) const;
    int64_t rfind(const String &p_what, int64_t p_from = -1) const;
    int64_t rfindn(const String &p_what, int64_t p_from = -1) const;
    bool contains(const String &p_what) const;
    int64_t count(const String &p_what, int64_t p_from = 0, int64_t p_to = 0) const;

    String substr(int64_t p_from, int64_t p_len = -1) const;
    String left(int64_t p_length) const;
    String right(int64_t p_length) const;
    String insert(int64_t p_position, const String &p_what) const;
    String repeat(int64_t p_count) const;
    String strip_edges(bool p_left = true, bool p_right = true) const;
    String lstrip(const String &p_chars) const;
    String rstrip(const String &p_chars) const;
    String trim_prefix(const String &p_prefix) const;
    String trim_suffix(const String &p_suffix) const;
    String replace(const String &p_what, const String &p_forwhat) const;
    String to_lower() const;
    String to_upper() const;
    String capitalize() const;
    String pad_zeros(int64_t p_digits) const;
    String c_escape() const;
    String c_unescape() const;

    int64_t get_slice_count(const String &p_delimiter) const;
    String get_slice(const String &p_delimiter, int64_t p_slice) const;

    String get_extension() const;
    String get_basename() const;
    String get_file() const;
    String get_base_dir() const;
    String path_join(const String &p_file) const;
    bool is_absolute_path() const;
    bool is_relative_path() const { return !is_absolute_path(); }

    bool is_valid_int() const;
    bool is_valid_float() const;
    bool is_valid_identifier() const;
    int64_t to_int() const;
    double to_float() const;

    // DJB2 over the code points (h = 5381; h = h * 33 + c), as the engine hashes strings.
    // (The binding declares the result as int64_t; the value is the same 32-bit hash.)
    uint32_t hash() const;

    // Engine-internal (not in the binding; do not use from src/): split() until the
    // PackedStringArray-returning form is added. Same rules as the engine's split.
    std::vector<String> split_to_vector(const String &p_delimiter = String(), bool p_allow_empty = true,
                                        int64_t p_maxsplit = 0) const;
    // Engine-internal: the code points as a standard string.
    const std::u32string &_u32() const { return _data; }
    explicit String(std::u32string p_data) : _data(std::move(p_data)) {}
};

String operator+(const char *p_chr, const String &p_str);
String operator+(const wchar_t *p_chr, const String &p_str);
String operator+(const char16_t *p_chr, const String &p_str);
String operator+(const char32_t *p_chr, const String &p_str);
String operator+(char32_t p_char, const String &p_str);

bool operator==(const char *p_chr, const String &p_str);
bool operator==(const wchar_t *p_chr, const String &p_str);
bool operator==(const char32_t *p_chr, const String &p_str);
bool operator!=(const char *p_chr, const String &p_str);
bool operator!=(const wchar_t *p_chr, const String &p_str);
bool operator!=(const char32_t *p_chr, const String &p_str);

String itos(int64_t p_val);
String uitos(uint64_t p_val);
String rtos(double p_val);
String rtoss(double p_val);

} // namespace godot

// Engine-internal convenience for standard containers.
namespace std {
template <> struct hash<godot::String> {
    size_t operator()(const godot::String &p_str) const { return p_str.hash(); }
};
} // namespace std
