#pragma once

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/variant/char_string.hpp>

#include <cstdint>
#include <string>

namespace engine {
struct StringAccess;
} // namespace engine

namespace godot {

class StringName;
class NodePath;
class Variant;

// The engine's string: a sequence of Unicode code points (char32_t), value semantics.
// Names and signatures follow the binding; behaviours follow the engine (see string.cpp for the
// rules of each method).
class String {
    friend struct ::engine::StringAccess;

    std::u32string _data;

    explicit String(std::u32string p_data) : _data(std::move(p_data)) {}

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
    static String chr(int64_t p_char);

    static String num(double p_number, int64_t p_decimals = -1);
    static String num_real(double p_number, bool p_trailing = true);
    static String num_int64(int64_t p_number, int64_t p_base = 10, bool p_capitalize_hex = false);
    static String num_uint64(uint64_t p_number, int64_t p_base = 10, bool p_capitalize_hex = false);

    CharString utf8() const;

    int64_t length() const { return static_cast<int64_t>(_data.size()); }
    bool is_empty() const { return _data.empty(); }
    const char32_t *ptr() const { return _data.c_str(); }
    char32_t *ptrw() { return _data.data(); }
    // Index-checked: length() itself reads the terminator (0); beyond is reported and gives 0.
    char32_t operator[](int64_t p_index) const;

    // Constness as in the binding: the operators with a character on the right are non-const
    // members, so a const String plus a literal is ambiguous there (between the String and the
    // StringName overloads) and here alike.
    String &operator+=(const String &p_str);
    String &operator+=(char32_t p_char);
    String &operator+=(const char *p_str);
    String &operator+=(const wchar_t *p_str);
    String &operator+=(const char32_t *p_str);

    String operator+(const String &p_str) const;
    String operator+(const StringName &p_name) const; // defined in string_name.cpp
    String operator+(const char *p_str);
    String operator+(const wchar_t *p_str);
    String operator+(const char16_t *p_str);
    String operator+(const char32_t *p_str);
    String operator+(char32_t p_char);

    bool operator==(const String &p_str) const { return _data == p_str._data; }
    bool operator!=(const String &p_str) const { return _data != p_str._data; }
    bool operator==(const StringName &p_name) const; // defined in string_name.cpp
    bool operator!=(const StringName &p_name) const { return !(*this == p_name); }
    // A String or StringName variant with the same text; never another type (variant.cpp).
    bool operator==(const Variant &p_other) const;
    bool operator!=(const Variant &p_other) const { return !(*this == p_other); }
    bool operator==(const char *p_str) const;
    bool operator!=(const char *p_str) const { return !(*this == p_str); }
    bool operator==(const wchar_t *p_str) const { return *this == String(p_str); }
    bool operator!=(const wchar_t *p_str) const { return !(*this == p_str); }
    bool operator==(const char16_t *p_str) const { return *this == String(p_str); }
    bool operator!=(const char16_t *p_str) const { return !(*this == p_str); }
    bool operator==(const char32_t *p_str) const;
    bool operator!=(const char32_t *p_str) const { return !(*this == p_str); }
    // Lexicographic by code point; a prefix orders first.
    bool operator<(const String &p_str) const { return _data < p_str._data; }
    bool operator<=(const String &p_str) const { return _data <= p_str._data; }
    bool operator>(const String &p_str) const { return _data > p_str._data; }
    bool operator>=(const String &p_str) const { return _data >= p_str._data; }

    bool begins_with(const String &p_text) const;
    bool ends_with(const String &p_text) const;
    int64_t find(const String &p_what, int64_t p_from = 0) const;
    bool contains(const String &p_what) const;
    int64_t rfind(const String &p_what, int64_t p_from = -1) const;

    String substr(int64_t p_from, int64_t p_len = -1) const;
    String strip_edges(bool p_left = true, bool p_right = true) const;
    // Latin letters only.
    String to_lower() const;
    String replace(const String &p_what, const String &p_forwhat) const;
    String c_escape() const;
    String c_unescape() const;

    String get_extension() const;
    // The path without its extension.
    String get_basename() const;
    String get_file() const;
    String get_base_dir() const;
    String path_join(const String &p_file) const;
    bool is_absolute_path() const;

    int64_t to_int() const;
    double to_float() const;

    // DJB2 over the code points (h = 5381; h = h * 33 + c), as the engine hashes strings.
    // (The binding declares the result as int64_t; the value is the same 32-bit hash.)
    uint32_t hash() const;
};

String operator+(const char *p_chr, const String &p_str);
String operator+(const wchar_t *p_chr, const String &p_str);
String operator+(const char16_t *p_chr, const String &p_str);
String operator+(const char32_t *p_chr, const String &p_str);
String operator+(char32_t p_char, const String &p_str);

bool operator==(const char *p_chr, const String &p_str);
bool operator==(const wchar_t *p_chr, const String &p_str);
bool operator==(const char16_t *p_chr, const String &p_str);
bool operator==(const char32_t *p_chr, const String &p_str);
bool operator!=(const char *p_chr, const String &p_str);
bool operator!=(const wchar_t *p_chr, const String &p_str);
bool operator!=(const char16_t *p_chr, const String &p_str);
bool operator!=(const char32_t *p_chr, const String &p_str);

String itos(int64_t p_val);

} // namespace godot
