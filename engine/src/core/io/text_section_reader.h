#pragma once

#include "core/io/text_tokenizer.h"
#include "core/io/variant_parser.h"

#include <godot_cpp/variant/variant.hpp>

#include <utility>
#include <vector>

namespace engine {

// Reads the engine's sectioned text files entry by entry: "[tag attribute=value ...]" headers, each on one
// line, and "key = value" assignments, whose values may span lines.
class TextSectionReader {
public:
    struct Entry {
        enum class Kind {
            END,
            SECTION,
            ASSIGNMENT,
        };

        Kind kind = Kind::END;
        int line = 0;
        // The section's tag or the assigned key.
        godot::String name;
        std::vector<std::pair<godot::String, godot::Variant>> attributes;
        godot::Variant value;

        bool has(const char *p_attribute) const;
        godot::Variant get(const char *p_attribute, const godot::Variant &p_default = godot::Variant()) const;

    private:
        // The attribute's value, or null.
        const godot::Variant *find(const char *p_attribute) const;
    };

    // The resolver gives the resources that values name; without one such values are malformed.
    // The text is read in place, not copied: it must outlive the reader.
    TextSectionReader(const godot::String &p_text, const godot::String &p_source_path,
                      VariantParser::ResourceResolver *p_resolver = nullptr);
    TextSectionReader(godot::String &&, const godot::String &, VariantParser::ResourceResolver * = nullptr) = delete;

    // False on malformed input; error() says where and why.
    bool next(Entry &r_entry);
    const TextError &error() const { return tokenizer.error(); }
    // Records a problem the caller found in an entry; the first one is kept.
    bool fail(int p_line, const godot::String &p_message) { return tokenizer.fail(p_line, p_message); }

private:
    TextTokenizer tokenizer;
    VariantParser parser;

    bool read_section(Entry &r_entry);
};

} // namespace engine
