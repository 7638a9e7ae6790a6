// StringName: the process-wide table of interned names.

#include <godot_cpp/variant/string_name.hpp>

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

const internal::StringNameEntry *intern(String &&p_text) {
    if (p_text.is_empty()) {
        return nullptr;
    }
    NameTable &table = name_table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const std::u32string_view key = view_of(p_text);
    auto found = table.entries.find(key);
    if (found != table.entries.end()) {
        return found->second;
    }
    auto *entry = new internal::StringNameEntry; // never freed, see string_name.hpp
    entry->hash = p_text.hash();
    entry->text = std::move(p_text);
    table.entries.emplace(view_of(entry->text), entry);
    return entry;
}

const String &empty_string() {
    static const String *empty = new String;
    return *empty;
}

} // namespace

StringName::StringName(const String &p_from) : _entry(intern(String(p_from))) {}
StringName::StringName(const char *p_from, bool) : _entry(intern(String(p_from))) {}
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
bool StringName::operator==(const char *p_str) const {
    return text() == p_str;
}
bool StringName::operator==(const char32_t *p_str) const {
    return text() == p_str;
}

bool StringName::operator<(const StringName &p_name) const {
    if (_entry == p_name._entry) {
        return false;
    }
    return text() < p_name.text();
}

bool operator==(const String &p_str, const StringName &p_name) {
    return p_name == p_str;
}
bool operator!=(const String &p_str, const StringName &p_name) {
    return !(p_name == p_str);
}
bool operator==(const char *p_str, const StringName &p_name) {
    return p_name == p_str;
}
bool operator!=(const char *p_str, const StringName &p_name) {
    return !(p_name == p_str);
}

// Declared in string.hpp.
String::String(const StringName &p_name) : String(p_name.text()) {}

} // namespace godot
