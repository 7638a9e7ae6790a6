#pragma once

#include "core/io/text_tokenizer.h"

#include <godot_cpp/variant/variant.hpp>

#include <vector>

namespace engine {

// Reads one value in the engine's text syntax: numbers, strings, StringNames, NodePaths, the maths types,
// arrays (typed too), dictionaries, packed arrays, Object(...) and references to resources.
class VariantParser {
public:
    enum class ReferenceKind {
        EXT_RESOURCE,
        SUB_RESOURCE,
        RESOURCE_PATH,
    };

    // Gives the resources that ExtResource("id"), SubResource("id") and Resource("path") name.
    class ResourceResolver {
    public:
        virtual ~ResourceResolver() = default;
        // r_value is the resource, or null when it could not be loaded (reported there). False, with
        // r_error, when the reference itself is wrong, which makes the file malformed.
        virtual bool resolve(ReferenceKind p_kind, const godot::String &p_id, int p_line, godot::Variant &r_value,
                             godot::String &r_error) = 0;
    };

    // p_source_path names the file in warnings. Without a resolver, references are malformed.
    VariantParser(TextTokenizer &p_tokenizer, const godot::String &p_source_path,
                  ResourceResolver *p_resolver = nullptr);

    bool parse(godot::Variant &r_value);
    // The value that starts with p_first, a token already read.
    bool parse(const TextTokenizer::Token &p_first, godot::Variant &r_value);

private:
    using Token = TextTokenizer::Token;
    using TokenType = TextTokenizer::TokenType;

    TextTokenizer &tokenizer;
    godot::String source_path;
    ResourceResolver *resolver;
    int depth = 0;

    bool fail(int p_line, const godot::String &p_message);
    bool expect(TokenType p_type, const godot::String &p_what, Token &r_token);
    bool parse_nested(const Token &p_first, godot::Variant &r_value);
    bool parse_array(godot::Array &r_array);
    bool parse_dictionary(godot::Variant &r_value);
    bool parse_identifier(const Token &p_name, godot::Variant &r_value);
    bool parse_maths(const Token &p_name, godot::Variant &r_value, bool &r_found);
    bool parse_packed(const Token &p_name, godot::Variant &r_value, bool &r_found);
    bool parse_typed_array(const Token &p_name, godot::Variant &r_value);
    bool parse_array_type(const Token &p_type, uint32_t &r_type, godot::StringName &r_class);
    bool parse_object(godot::Variant &r_value);
    bool parse_reference(const Token &p_name, ReferenceKind p_kind, godot::Variant &r_value);
    bool parse_single_string(const Token &p_name, godot::String &r_text);
    // "(" values ")", each read by p_read from its first token.
    template <class F> bool parse_arguments(const Token &p_name, F p_read);
    // Items separated by commas up to p_close, each read by p_read from its first token; p_where names the list
    // in messages.
    template <class F> bool parse_list(TokenType p_close, const godot::String &p_where, F p_read);
    bool parse_reals(const Token &p_name, std::vector<double> &r_values);
    bool parse_integers(const Token &p_name, int64_t p_min, int64_t p_max, std::vector<int64_t> &r_values);
};

} // namespace engine
