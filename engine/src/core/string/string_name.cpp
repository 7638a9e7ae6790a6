// StringName: the process-wide table of interned names.

#include <godot_cpp/variant/string_name.hpp>

#include "core/string/string_access.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace godot {

struct internal::StringNameEntry {
    String text;
    uint32_t hash = 0;
};

namespace {

struct NameTable {
    std::mutex mutex;
    // Keys view the text of their entry, which never moves or dies.
    std::unordered_map<std::u32string_view, const internal::StringNameEntry *> entries;
};

// Created on first use and never destroyed, so names work from any static initialiser or
// destructor regardless of translation-unit order.
NameTable &name_table() {
    static NameTable *table = new NameTable;
    return *table;
}

std::u32string_view view_of(const String &p_text) {
    return std::u32string_view(p_text.ptr(), size_t(p_text.length()));
}

const internal::StringNameEntry *find_entry(NameTable &p_table, std::u32string_view p_text) {
    auto found = p_table.entries.find(p_text);
    return found != p_table.entries.end() ? found->second : nullptr;
}

const internal::StringNameEntry *intern(String &&p_text) {
    if (p_text.is_empty()) {
        return nullptr;
    }
    NameTable &table = name_table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (const internal::StringNameEntry *found = find_entry(table, view_of(p_text))) {
        return found;
    }
    auto *entry = new internal::StringNameEntry; // never freed, see string_name.hpp
    entry->hash = p_text.hash();
    entry->text = std::move(p_text);
    table.entries.emplace(view_of(entry->text), entry);
    return entry;
}

const internal::StringNameEntry *find_interned(std::u32string_view p_text) {
    NameTable &table = name_table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return find_entry(table, p_text);
}

// A known name is found through a view of the text, so it costs no copy.
const internal::StringNameEntry *intern_copy(const String &p_text) {
    if (p_text.is_empty()) {
        return nullptr;
    }
    const internal::StringNameEntry *found = find_interned(view_of(p_text));
    return found != nullptr ? found : intern(String(p_text));
}

// Names given as C strings (signal and method names in calls, mostly) are looked up through a copy on the
// stack, so a known name costs no allocation.
const internal::StringNameEntry *intern_latin1(const char *p_text) {
    constexpr size_t STACK_LENGTH = 64;
    const size_t length = p_text != nullptr ? std::strlen(p_text) : 0;
    if (length == 0) {
        return nullptr;
    }
    if (length <= STACK_LENGTH) {
        char32_t code_points[STACK_LENGTH];
        std::transform(p_text, p_text + length, code_points,
                       [](char c) { return char32_t(static_cast<unsigned char>(c)); });
        if (const internal::StringNameEntry *found = find_interned(std::u32string_view(code_points, length))) {
            return found;
        }
    }
    return intern(String(p_text));
}

const String &empty_string() {
    static const String *empty = new String;
    return *empty;
}

} // namespace

StringName::StringName(const String &p_from) : _entry(intern_copy(p_from)) {}
StringName::StringName(const char *p_from, bool) : _entry(intern_latin1(p_from)) {}
StringName::StringName(const wchar_t *p_from) : _entry(intern(String(p_from))) {}
StringName::StringName(const char16_t *p_from) : _entry(intern(String(p_from))) {}
StringName::StringName(const char32_t *p_from) : _entry(intern(String(p_from))) {}

int64_t StringName::length() const {
    return _entry ? _entry->text.length() : 0;
}

uint32_t StringName::hash() const {
    return _entry ? _entry->hash : 0;
}

const String &StringName::text() const {
    return _entry ? _entry->text : empty_string();
}

bool StringName::operator==(const String &p_str) const {
    return text() == p_str;
}

bool StringName::operator<(const StringName &p_name) const {
    if (_entry == p_name._entry) {
        return false;
    }
    return text() < p_name.text();
}

String StringName::operator+(const String &p_str) const {
    return text() + p_str;
}
String StringName::operator+(const StringName &p_name) const {
    return text() + p_name.text();
}

// Declared in string.hpp.
bool String::operator==(const StringName &p_name) const {
    return *this == p_name.text();
}
String String::operator+(const StringName &p_name) const {
    return *this + p_name.text();
}

String::String(const StringName &p_name) : String(p_name.text()) {}

} // namespace godot

namespace engine {

size_t StringAccess::interned_name_count() {
    godot::NameTable &table = godot::name_table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.entries.size();
}

} // namespace engine
