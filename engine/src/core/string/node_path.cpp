// NodePath: parsing, the text form and comparisons.

#include <godot_cpp/variant/node_path.hpp>

#include "core/string/string_split.h"

#include <godot_cpp/core/error_macros.hpp>

namespace godot {

// An empty path is stored as a null _data, never as an empty Data, and the accessors and
// comparison rely on it. "/" alone is not empty, because it is absolute.
void NodePath::_build(std::vector<StringName> p_names, std::vector<StringName> p_subnames, bool p_absolute) {
    if (p_names.empty() && p_subnames.empty() && !p_absolute) {
        _data.reset();
        return;
    }
    // Builds a fresh Data each time instead of editing the old one, which other copies of the path
    // may share.
    auto data = std::make_shared<Data>();
    data->absolute = p_absolute;
    data->names = std::move(p_names);
    data->subnames = std::move(p_subnames);
    // Order-sensitive mix of the name hashes; names and subnames are kept apart so that
    // "a:b" and "a/b" differ.
    uint32_t h = p_absolute ? 1u : 0u;
    // The parameters have been moved from, so the loops must read data->names and data->subnames.
    // Multiplying before each xor makes "a/b" and "b/a" hash differently in general.
    for (const StringName &name : data->names) {
        h = (h * 31u) ^ name.hash();
    }
    h = h * 16777619u + static_cast<uint32_t>(data->subnames.size());
    for (const StringName &name : data->subnames) {
        h = (h * 31u) ^ name.hash();
    }
    data->hash = h;
    _data = std::move(data);
}

// "/root/A:x:y" is cut at the first colon: the names root and A, the subnames x and y, and
// absolute set. A slash after that colon is part of a subname, not a separator.
NodePath::NodePath(const String &p_path) {
    if (p_path.is_empty()) {
        return;
    }
    String path = p_path;
    std::vector<StringName> subnames;
    const int64_t colon = path.find(":");
    if (colon != -1) {
        // Subnames: every ':'-separated part after the first ':'. Only the last may be empty.
        const std::vector<String> parts = engine::split(path.substr(colon + 1), ":", true);
        for (size_t i = 0; i < parts.size(); i++) {
            // "a:b:" is read as "a:b", while "a::b" is an error. The error returns before _build,
            // so the path is left empty, not half filled.
            if (parts[i].is_empty()) {
                if (i + 1 == parts.size()) {
                    continue;
                }
                ERR_FAIL_MSG("Invalid NodePath '" + p_path + "'.");
            }
            subnames.emplace_back(parts[i]);
        }
        path = path.substr(0, colon);
    }
    const bool absolute = path.begins_with("/");
    std::vector<StringName> names;
    // Empty parts are dropped, so "a//b/" gives just a and b, and the leading slash survives only
    // in the absolute flag.
    for (const String &part : engine::split(path, "/", false)) {
        names.emplace_back(part);
    }
    _build(std::move(names), std::move(subnames), absolute);
}

NodePath::NodePath(const char *p_path) : NodePath(String(p_path)) {}
NodePath::NodePath(const char32_t *p_path) : NodePath(String(p_path)) {}

bool NodePath::is_absolute() const {
    return _data && _data->absolute;
}

// Gives 0 for an empty path, so the index check in get_name refuses every index before the null
// _data could be dereferenced. get_subname_count does the same for get_subname.
int64_t NodePath::get_name_count() const {
    return _data ? static_cast<int64_t>(_data->names.size()) : 0;
}

StringName NodePath::get_name(int64_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_name_count(), StringName());
    return _data->names[static_cast<size_t>(p_idx)];
}

int64_t NodePath::get_subname_count() const {
    return _data ? static_cast<int64_t>(_data->subnames.size()) : 0;
}

StringName NodePath::get_subname(int64_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_subname_count(), StringName());
    return _data->subnames[static_cast<size_t>(p_idx)];
}

// As in the engine, asking an empty path for these is an error.
StringName NodePath::get_concatenated_names() const {
    ERR_FAIL_NULL_V(_data, StringName());
    // The leading slash is restored here because the names are stored without it.
    String joined = _data->absolute ? String("/") : String();
    for (size_t i = 0; i < _data->names.size(); i++) {
        if (i > 0) {
            joined += "/";
        }
        joined += String(_data->names[i]);
    }
    return joined;
}

// The separator goes only between parts: "a:x:y" gives "x:y", with no leading colon.
StringName NodePath::get_concatenated_subnames() const {
    ERR_FAIL_NULL_V(_data, StringName());
    String joined;
    for (size_t i = 0; i < _data->subnames.size(); i++) {
        if (i > 0) {
            joined += ":";
        }
        joined += String(_data->subnames[i]);
    }
    return joined;
}

// Folds the node names into one first subname: "a/b:c" becomes ":a/b:c", whose subnames are "a/b"
// and "c". A path with no names is returned unchanged.
NodePath NodePath::get_as_property_path() const {
    if (!_data || _data->names.empty()) {
        return *this;
    }
    String joined;
    for (size_t i = 0; i < _data->names.size(); i++) {
        if (i > 0) {
            joined += "/";
        }
        joined += String(_data->names[i]);
    }
    std::vector<StringName> subnames;
    subnames.reserve(_data->subnames.size() + 1);
    subnames.emplace_back(joined);
    subnames.insert(subnames.end(), _data->subnames.begin(), _data->subnames.end());
    NodePath path;
    path._build({}, std::move(subnames), false);
    return path;
}

bool NodePath::operator==(const NodePath &p_path) const {
    // Covers copies sharing one Data and also two empty paths, whose pointers are both null. Past
    // this point, a single null means the paths differ.
    if (_data == p_path._data) {
        return true;
    }
    if (!_data || !p_path._data) {
        return false;
    }
    // The hash comes first as a cheap way to reject; the full comparison is still needed because
    // different paths can share a hash.
    return _data->hash == p_path._data->hash && _data->absolute == p_path._data->absolute &&
           _data->names == p_path._data->names && _data->subnames == p_path._data->subnames;
}

// Declared in string.hpp: the text form, which parses back to an equal path.
String::String(const NodePath &p_path) {
    if (p_path.is_empty()) {
        return;
    }
    if (p_path.is_absolute()) {
        *this += "/";
    }
    for (int64_t i = 0; i < p_path.get_name_count(); i++) {
        if (i > 0) {
            *this += "/";
        }
        *this += String(p_path.get_name(i));
    }
    // Unlike the names, each subname gets its separator in front, so a path of subnames alone
    // starts with ":" and is parsed back as such.
    for (int64_t i = 0; i < p_path.get_subname_count(); i++) {
        *this += ":";
        *this += String(p_path.get_subname(i));
    }
}

} // namespace godot
