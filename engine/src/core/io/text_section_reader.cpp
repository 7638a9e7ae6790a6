/*
 * Splits sectioned text into headers and assignments on top of one tokenizer. The first
 * significant character decides the kind of entry, and the value parser then reads from the same
 * tokenizer, so each part continues where the last one stopped. Errors are kept in the tokenizer
 * and end the reading.
 */
#include "core/io/text_section_reader.h"

#include "core/io/read_diagnostics.h"

namespace engine {

using godot::String;
using godot::Variant;
using TokenType = TextTokenizer::TokenType;

const Variant *TextSectionReader::Entry::find(const char *p_attribute) const {
    // With a repeated attribute name, the first one written wins.
    for (const auto &[name, value] : attributes) {
        if (name == p_attribute) {
            return &value;
        }
    }
    return nullptr;
}

bool TextSectionReader::Entry::has(const char *p_attribute) const {
    return find(p_attribute) != nullptr;
}

Variant TextSectionReader::Entry::get(const char *p_attribute, const Variant &p_default) const {
    const Variant *value = find(p_attribute);
    return value != nullptr ? *value : p_default;
}

// The parser is built on the tokenizer, so the tokenizer must stay declared before it in the
// class.
TextSectionReader::TextSectionReader(const String &p_text, const String &p_source_path,
                                     VariantParser::ResourceResolver *p_resolver)
    : tokenizer(p_text), parser(tokenizer, p_source_path, p_resolver) {}

// The end of the text gives true with Kind::END, so a caller that loops must test the kind as well
// as the result.
bool TextSectionReader::next(Entry &r_entry) {
    r_entry = Entry();
    const char32_t first = tokenizer.peek_significant();
    r_entry.line = tokenizer.line();
    if (first == 0) {
        // A NUL before the end is reported by the tokenizer.
        TextTokenizer::Token end;
        return tokenizer.next(end);
    }
    if (first == '[') {
        r_entry.kind = Entry::Kind::SECTION;
        return read_section(r_entry);
    }
    r_entry.kind = Entry::Kind::ASSIGNMENT;
    // The key reader also consumes the '=', which leaves the parser at the start of the value.
    return tokenizer.read_key(r_entry.name) && parser.parse(r_entry.value);
}

bool TextSectionReader::read_section(Entry &r_entry) {
    TextTokenizer::Token token;
    TextTokenizer::Token tag;
    // The first token is the '[' that next() only peeked at; the second is the section's tag.
    if (!tokenizer.next(token) || !tokenizer.next(tag)) {
        return false;
    }
    if (tag.type != TokenType::IDENTIFIER || tag.after_newline) {
        return fail(r_entry.line, "Expected a section name after '['.");
    }
    r_entry.name = tag.text;
    while (true) {
        if (!tokenizer.next(token)) {
            return false;
        }
        // Tested before the bracket, so a ']' on the following line does not close the header.
        if (token.after_newline || token.type == TokenType::END) {
            return fail(r_entry.line, "Expected ']' at the end of the [" + r_entry.name + "] line.");
        }
        if (token.type == TokenType::BRACKET_CLOSE) {
            return true;
        }
        TextTokenizer::Token equal;
        Variant value;
        if (token.type != TokenType::IDENTIFIER) {
            return fail(token.line, "Expected an attribute name or ']' in the [" + r_entry.name + "] line.");
        }
        if (!tokenizer.next(equal)) {
            return false;
        }
        if (equal.type != TokenType::EQUAL) {
            return fail(equal.line, "Expected '=' after the attribute '" + ReadDiagnostics::excerpt(token.text) + "'.");
        }
        if (!parser.parse(value)) {
            return false;
        }
        r_entry.attributes.emplace_back(token.text, value);
    }
}

} // namespace engine
