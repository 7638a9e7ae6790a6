#pragma once

#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace godot {

// A parsed path to a node and optionally a property inside it, as the engine defines it:
// "/root/Level/Car:position:x" is absolute (leading "/"), has the names root, Level, Car and the
// subnames position, x. Empty segments ("a//b", a trailing "/") are skipped; "." and ".." are
// ordinary names; a trailing ":" is allowed, an empty subname in the middle ("a::b") is an error
// (reported, the path stays empty). The empty string gives the empty path; "/" is not empty (an
// absolute path with no names). Copies share the immutable parsed data.
class NodePath {
    struct Data {
        std::vector<StringName> names;
        std::vector<StringName> subnames;
        bool absolute = false;
        uint32_t hash = 0;
    };
    std::shared_ptr<const Data> _data;

    // No names, no subnames and not absolute gives the empty path.
    void _build(std::vector<StringName> p_names, std::vector<StringName> p_subnames, bool p_absolute);

public:
    NodePath() = default;
    NodePath(const NodePath &) = default;
    NodePath(NodePath &&) noexcept = default;
    NodePath &operator=(const NodePath &) = default;
    NodePath &operator=(NodePath &&) noexcept = default;
    ~NodePath() = default;

    NodePath(const String &p_path);
    NodePath(const char *p_path);
    NodePath(const char32_t *p_path);

    bool is_absolute() const;
    int64_t get_name_count() const;
    StringName get_name(int64_t p_idx) const; // index-checked, reports and gives ""
    int64_t get_subname_count() const;
    StringName get_subname(int64_t p_idx) const;  // index-checked, reports and gives ""
    StringName get_concatenated_names() const;    // "a/b/c" ("/a/b" when absolute)
    StringName get_concatenated_subnames() const; // "x:y"
    NodePath get_as_property_path() const;        // "A/B:c" -> ":A/B:c"
    bool is_empty() const { return _data == nullptr; }

    bool operator==(const NodePath &p_path) const;
    bool operator!=(const NodePath &p_path) const { return !(*this == p_path); }
    // Only a NodePath variant equal to this path (variant.cpp).
    bool operator==(const Variant &p_other) const;
    bool operator!=(const Variant &p_other) const { return !(*this == p_other); }
    // (The binding declares the result as int64_t.) Equal paths hash alike; 0 for the empty path.
    uint32_t hash() const { return _data ? _data->hash : 0; }
};

} // namespace godot
