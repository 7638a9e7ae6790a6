/*
 * Splits scene text into headers and properties, answers lookups from them and edits the text in
 * place. The constructor runs scan, which stores each entry as offsets into text_; a property
 * belongs to the nearest header before it, so lookups walk forward from a header until the next
 * one. Since entries hold offsets, a change to text_ makes them stale and has to be followed by
 * another scan, as set_sub_resource_properties does.
 */
#include "scene_text.h"

#include <algorithm>
#include <regex>

namespace host {

namespace {

// Where the line that starts at the offset ends, its newline included.
size_t line_end(const std::string &text, size_t begin) {
    const size_t newline = text.find('\n', begin);
    // A last line without a newline ends at the text's size, so the scan still moves forward and
    // finishes.
    return newline == std::string::npos ? text.size() : newline + 1;
}

// Where a value that starts at the offset ends: past its last line, once brackets close outside strings.
size_t value_end(const std::string &text, size_t begin) {
    // For "[1,\n2]\n" the depth is 1 at the first newline and 0 at the second, where the value
    // ends. An unclosed bracket or string runs to the end of the text.
    int depth = 0;
    bool in_string = false;
    for (size_t i = begin; i < text.size(); i++) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not close the string.
                i++;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '(' || c == '[' || c == '{') {
            depth++;
        } else if (c == ')' || c == ']' || c == '}') {
            depth--;
        } else if (c == '\n' && depth <= 0) {
            // A stray closing bracket takes the depth below zero, which still lets the value end
            // here.
            return i + 1;
        }
    }
    return text.size();
}

std::map<std::string, std::string> header_attributes(const std::string &header) {
    static const std::regex attribute(R"re((\w+)=("((?:[^"\\]|\\.)*)"|[^\s\]]+))re");
    std::map<std::string, std::string> attributes;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), attribute); it != std::sregex_iterator(); ++it) {
        const std::smatch &match = *it;
        // Group 3 takes part only for a quoted value, even an empty one; an unquoted value such as
        // index=2 comes from group 2. Escapes stay as written, and a repeated key keeps its last
        // value.
        attributes[match.str(1)] = match[3].matched ? match.str(3) : match.str(2);
    }
    return attributes;
}

std::string trimmed(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        // Without this return, substr would throw on text that is empty or all whitespace.
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

SceneText::SceneText(std::string text) : text_(std::move(text)) {
    scan();
}

void SceneText::scan() {
    entries_.clear();
    size_t position = 0;
    while (position < text_.size()) {
        const size_t end_of_line = line_end(text_, position);
        const std::string line = trimmed(text_.substr(position, end_of_line - position));
        if (line.empty() || line[0] == ';') {
            // Blank and comment lines get no entry; they survive an edit as the gaps between the
            // offsets of their neighbours.
            position = end_of_line;
        } else if (line[0] == '[') {
            const size_t close = line.find(']');
            const std::string inside = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            const size_t tag_end = inside.find_first_of(" \t");
            entries_.push_back(Entry{Entry::Kind::Header, position, end_of_line, inside.substr(0, tag_end),
                                     header_attributes(inside), std::string()});
            position = end_of_line;
        } else {
            const size_t equals = text_.find('=', position);
            // The search for '=' may run into later lines, so a hit counts only before the end of
            // this line. A line without one becomes a property named by the whole line, with an
            // empty value.
            const size_t end = equals < end_of_line ? value_end(text_, equals + 1) : end_of_line;
            const std::string name = equals < end_of_line ? trimmed(text_.substr(position, equals - position)) : line;
            const std::string value = equals < end_of_line ? trimmed(text_.substr(equals + 1, end - equals - 1)) : "";
            entries_.push_back(Entry{Entry::Kind::Property, position, end, name, {}, value});
            position = end;
        }
    }
}

std::string SceneText::node_path(const Entry &header) {
    const auto name = header.attributes.find("name");
    const auto parent = header.attributes.find("parent");
    if (parent == header.attributes.end()) {
        return ".";
    }
    // With the name "Wheel", the parent "." gives "Wheel" and the parent "Body" gives
    // "Body/Wheel".
    const std::string own = name != header.attributes.end() ? name->second : std::string();
    return parent->second == "." ? own : parent->second + "/" + own;
}

std::optional<std::string> SceneText::section_property(size_t header_index, const std::string &property) const {
    // Stops at the next header, so a property of a later section is not taken for this one's. The
    // first of duplicates wins.
    for (size_t i = header_index + 1; i < entries_.size() && entries_[i].kind == Entry::Kind::Property; i++) {
        if (entries_[i].name == property) {
            return entries_[i].value;
        }
    }
    return std::nullopt;
}

std::vector<SceneText::NodeProperty> SceneText::node_properties(const std::string &type,
                                                                const std::string &property) const {
    std::vector<NodeProperty> found;
    for (size_t i = 0; i < entries_.size(); i++) {
        const Entry &entry = entries_[i];
        if (entry.kind != Entry::Kind::Header || entry.name != "node") {
            continue;
        }
        const auto node_type = entry.attributes.find("type");
        // A node header without a type, as an instanced scene has, is passed over.
        if (node_type == entry.attributes.end() || node_type->second != type) {
            continue;
        }
        if (const std::optional<std::string> value = section_property(i, property)) {
            found.push_back(NodeProperty{node_path(entry), *value});
        }
    }
    return found;
}

std::optional<std::string> SceneText::sub_resource_id(const std::string &value) {
    // The whole value must be the reference: one inside an array gives nothing.
    static const std::regex sub_resource(R"re(^SubResource\(\s*"([^"]*)"\s*\)$)re");
    std::smatch match;
    if (std::regex_match(value, match, sub_resource)) {
        return match.str(1);
    }
    return std::nullopt;
}

bool SceneText::set_sub_resource_properties(const std::string &id,
                                            const std::vector<std::pair<std::string, std::string>> &values) {
    for (size_t i = 0; i < entries_.size(); i++) {
        const Entry &header = entries_[i];
        const auto header_id = header.attributes.find("id");
        if (header.kind != Entry::Kind::Header || header.name != "sub_resource" ||
            header_id == header.attributes.end() || header_id->second != id) {
            continue;
        }
        std::string section;
        for (const auto &[name, value] : values) {
            section += name + " = " + value + "\n";
        }
        // Blank and comment lines between the properties stay where they are.
        size_t section_end = header.end;
        for (size_t j = i + 1; j < entries_.size() && entries_[j].kind == Entry::Kind::Property; j++) {
            const Entry &entry = entries_[j];
            const bool replaced =
                std::any_of(values.begin(), values.end(), [&](const auto &value) { return value.first == entry.name; });
            // section_end marks how far the old section has been handled, so the gap before an
            // entry is copied even when the entry itself is dropped.
            section += text_.substr(section_end, entry.begin - section_end);
            if (!replaced) {
                section += text_.substr(entry.begin, entry.end - entry.begin);
            }
            section_end = entry.end;
        }
        // With no old properties section_end is still the header's end, and this is a plain
        // insertion.
        text_ = text_.substr(0, header.end) + section + text_.substr(section_end);
        // The scan clears the entries that header refers to, so nothing may use header after it;
        // returning at once also means that only the first section with the id is changed.
        scan();
        return true;
    }
    return false;
}

} // namespace host
