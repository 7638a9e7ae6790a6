#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The sections and properties of a scene or resource file in the engine's text form, kept as the text they are so
// that an edit changes nothing but what it names.
class SceneText {
public:
    struct Entry {
        enum class Kind { Header, Property };
        Kind kind;
        // The whole lines of the entry: [begin, end) in the text.
        size_t begin;
        size_t end;
        // A header's tag ("node", "sub_resource") or a property's name.
        std::string name;
        // A header's attributes, quotes removed.
        std::map<std::string, std::string> attributes;
        // A property's value as written.
        std::string value;
    };

    // A property of one of the file's own nodes.
    struct NodeProperty {
        // From the root: "." for the root itself.
        std::string node_path;
        std::string value;
    };

    explicit SceneText(std::string text);

    const std::string &text() const { return text_; }

    // The property of each node of the type that sets it.
    std::vector<NodeProperty> node_properties(const std::string &type, const std::string &property) const;
    // The id of a SubResource("id") value.
    static std::optional<std::string> sub_resource_id(const std::string &value);
    // Writes the properties first in the sub-resource's section, in place of the same properties written before.
    // False when the file has no such sub-resource.
    bool set_sub_resource_properties(const std::string &id,
                                     const std::vector<std::pair<std::string, std::string>> &values);

private:
    std::string text_;
    std::vector<Entry> entries_;

    void scan();
    // Node path of a node header: "." for the root.
    static std::string node_path(const Entry &header);
    // The property's value in the section that starts at the header's index.
    std::optional<std::string> section_property(size_t header_index, const std::string &property) const;
};

} // namespace host
