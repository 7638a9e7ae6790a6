#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstdint>

namespace engine {

// Where and why a text file could not be read.
struct TextError {
    int line = 0;
    godot::String message;
};

// Splits the engine's text formats (scenes, resources, project settings) into tokens. Comments run from
// ';' to the end of the line. Strings may hold newlines, as the editor writes multi-line text.
class TextTokenizer {
public:
    enum class TokenType {
        END,
        BRACKET_OPEN,
        BRACKET_CLOSE,
        CURLY_OPEN,
        CURLY_CLOSE,
        PARENTHESIS_OPEN,
        PARENTHESIS_CLOSE,
        COLON,
        COMMA,
        EQUAL,
        IDENTIFIER,
        STRING,
        STRING_NAME,
        INTEGER,
        FLOAT,
    };

    struct Token {
        TokenType type = TokenType::END;
        // Identifier text or the unescaped string.
        godot::String text;
        int64_t integer = 0;
        double real = 0.0;
        int line = 1;
        // Whether a line ended between the previous token and this one.
        bool after_newline = false;
    };

    // The text is read in place, not copied: it must outlive the tokenizer.
    explicit TextTokenizer(const godot::String &p_text);
    explicit TextTokenizer(godot::String &&) = delete;

    // False on malformed input; error() then says where and why.
    bool next(Token &r_token);
    // Reads "key =" of an assignment; the key is a quoted string or the text before '='.
    bool read_key(godot::String &r_key);
    // Skips blanks and comments; the next character, or 0 at the end.
    char32_t peek_significant();
    int line() const { return current_line; }
    const TextError &error() const { return failure; }
    // Records a failure found by a reader of the tokens; the first one is kept.
    bool fail(int p_line, const godot::String &p_message);

private:
    const godot::String &source;
    const char32_t *text;
    int64_t length;
    int64_t position = 0;
    int current_line = 1;
    bool crossed_newline = false;
    TextError failure;
    bool failed = false;

    char32_t at(int64_t p_offset = 0) const;
    void skip_blanks();
    bool read_string(godot::String &r_text);
    bool read_escape(godot::String &r_text);
    bool read_hex_escape(int p_digits, char32_t &r_code);
    bool read_number(Token &r_token);
    bool read_identifier(Token &r_token);
    bool read_negative(Token &r_token);
};

} // namespace engine
