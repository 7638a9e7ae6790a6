#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace godot {

namespace internal {
struct StringNameEntry;
} // namespace internal

// An interned name. Every distinct text has exactly one entry in a process-wide table; a
// StringName points to its entry, so copying, ==, != and hash() are O(1). The empty text has no
// entry (null), so StringName() == StringName(""). Entries are never freed: the set of names a
// game uses is bounded, and keeping them makes names safe to use from static initialisers and
// destructors. The table is meant for single-threaded use but is guarded by a mutex anyway.
class StringName {
    friend class String;

    const internal::StringNameEntry *_entry = nullptr;

    // The interned text (a reference into the table, valid forever).
    const String &text() const;

public:
    StringName() = default;
    StringName(const StringName &) = default;
    StringName(StringName &&) noexcept = default;
    StringName &operator=(const StringName &) = default;
    StringName &operator=(StringName &&) noexcept = default;
    ~StringName() = default;

    StringName(const String &p_from);
    StringName(const char *p_from, bool p_static = false); // Latin-1, like String(const char *)
    StringName(const wchar_t *p_from);
    StringName(const char16_t *p_from);
    StringName(const char32_t *p_from);

    bool is_empty() const { return _entry == nullptr; }
    int64_t length() const;
    // The same value as String::hash() of the text (0 for the empty name, as the engine does).
    // (The binding declares the result as int64_t.)
    uint32_t hash() const;

    // As in the binding: no operator takes a character pointer, so comparing with a literal or
    // adding one is ambiguous (String, StringName and Variant all convert from it).
    bool operator==(const StringName &p_name) const { return _entry == p_name._entry; }
    bool operator!=(const StringName &p_name) const { return _entry != p_name._entry; }
    bool operator==(const String &p_str) const;
    bool operator!=(const String &p_str) const { return !(*this == p_str); }
    // A String or StringName variant with the same text; never another type (variant.cpp).
    bool operator==(const Variant &p_other) const;
    bool operator!=(const Variant &p_other) const { return !(*this == p_other); }

    // Strict weak order by text (code point order, the empty name first), so that ordered
    // containers of names iterate the same way in every run. Equal names compare in O(1).
    bool operator<(const StringName &p_name) const;
    bool operator<=(const StringName &p_name) const { return !(p_name < *this); }
    bool operator>(const StringName &p_name) const { return p_name < *this; }
    bool operator>=(const StringName &p_name) const { return !(*this < p_name); }

    String operator+(const String &p_str) const;
    String operator+(const StringName &p_name) const;
};

} // namespace godot
