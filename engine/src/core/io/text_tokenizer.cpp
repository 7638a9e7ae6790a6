/*
 * Cuts the text into tokens by moving one position forward through it, counting lines on the way.
 * Blanks and ';' comments are skipped first, then the next character picks the reader for a
 * string, number, identifier or punctuation mark. Keys have their own reader, because they may
 * contain characters that are no token. The first failure is stored and makes later calls for
 * tokens or keys return false, so callers can pass the result straight up.
 */
#include "core/io/text_tokenizer.h"

#include "core/io/read_diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

using godot::String;

namespace {

bool is_digit(char32_t p_char) {
    return p_char >= '0' && p_char <= '9';
}

bool is_identifier_start(char32_t p_char) {
    return (p_char >= 'a' && p_char <= 'z') || (p_char >= 'A' && p_char <= 'Z') || p_char == '_';
}

bool is_identifier_char(char32_t p_char) {
    return is_identifier_start(p_char) || is_digit(p_char);
}

int hex_value(char32_t p_char) {
    if (is_digit(p_char)) {
        return int(p_char - '0');
    }
    if (p_char >= 'a' && p_char <= 'f') {
        return int(p_char - 'a' + 10);
    }
    if (p_char >= 'A' && p_char <= 'F') {
        return int(p_char - 'A' + 10);
    }
    return -1;
}

bool is_lead_surrogate(char32_t p_code) {
    return p_code >= 0xD800 && p_code <= 0xDBFF;
}

bool is_trail_surrogate(char32_t p_code) {
    return p_code >= 0xDC00 && p_code <= 0xDFFF;
}

// Zero stands for an unknown escape, which the caller turns into an error.
char32_t simple_escape(char32_t p_char) {
    switch (p_char) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '\'':
    case '"':
    case '\\':
        return p_char;
    default:
        return 0;
    }
}

// END stands for "not punctuation" here; next() handles the real end of the text before it asks.
TextTokenizer::TokenType punctuation_type(char32_t p_char) {
    using TokenType = TextTokenizer::TokenType;
    switch (p_char) {
    case '[':
        return TokenType::BRACKET_OPEN;
    case ']':
        return TokenType::BRACKET_CLOSE;
    case '{':
        return TokenType::CURLY_OPEN;
    case '}':
        return TokenType::CURLY_CLOSE;
    case '(':
        return TokenType::PARENTHESIS_OPEN;
    case ')':
        return TokenType::PARENTHESIS_CLOSE;
    case ':':
        return TokenType::COLON;
    case ',':
        return TokenType::COMMA;
    case '=':
        return TokenType::EQUAL;
    default:
        return TokenType::END;
    }
}

} // namespace

// The pointer and the length come from source, so source must be initialised before them and stay
// unchanged while the tokenizer lives.
TextTokenizer::TextTokenizer(const String &p_text) : source(p_text), text(source.ptr()), length(source.length()) {}

char32_t TextTokenizer::at(int64_t p_offset) const {
    const int64_t index = position + p_offset;
    // Gives 0 past the end, so the readers can look ahead without a bounds check. A NUL in the
    // text looks the same, and next() tells the two apart by the position.
    return index < length ? text[index] : 0;
}

bool TextTokenizer::fail(int p_line, const String &p_message) {
    // Later failures are often consequences of the first, so they do not replace it. The result is
    // false in either case, which lets callers write "return fail(...)".
    if (!failed) {
        failed = true;
        failure = TextError{p_line, p_message};
    }
    return false;
}

void TextTokenizer::skip_blanks() {
    while (position < length) {
        const char32_t c = text[position];
        if (c == '\n') {
            current_line++;
            crossed_newline = true;
        } else if (c == ';') {
            // Stops on the newline without consuming it, so that the outer loop counts the line.
            while (position < length && text[position] != '\n') {
                position++;
            }
            continue;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return;
        }
        position++;
    }
}

char32_t TextTokenizer::peek_significant() {
    skip_blanks();
    return at();
}

bool TextTokenizer::next(Token &r_token) {
    if (failed) {
        return false;
    }
    // Covers just the blanks this call skips; a newline already passed by peek_significant() does
    // not show in the token.
    crossed_newline = false;
    skip_blanks();
    r_token = Token();
    r_token.line = current_line;
    r_token.after_newline = crossed_newline;
    const char32_t c = at();
    switch (c) {
    case 0:
        if (position < length) {
            return fail(current_line, "Unexpected NUL character.");
        }
        r_token.type = TokenType::END;
        return true;
    case '"':
        r_token.type = TokenType::STRING;
        return read_string(r_token.text);
    case '&':
        // Moves onto the quote, where read_string expects to start.
        position++;
        if (at() != '"') {
            return fail(current_line, "Expected a string after '&'.");
        }
        r_token.type = TokenType::STRING_NAME;
        return read_string(r_token.text);
    case '-':
        return read_negative(r_token);
    default:
        if (punctuation_type(c) != TokenType::END) {
            r_token.type = punctuation_type(c);
            position++;
            return true;
        }
        if (is_digit(c) || c == '.') {
            return read_number(r_token);
        }
        if (is_identifier_start(c)) {
            return read_identifier(r_token);
        }
        return fail(current_line, String("Unexpected character '") + String::chr(c) + "'.");
    }
}

bool TextTokenizer::read_key(String &r_key) {
    if (failed) {
        return false;
    }
    skip_blanks();
    const int key_line = current_line;
    if (at() == '"') {
        if (!read_string(r_key)) {
            return false;
        }
        skip_blanks();
    } else {
        const int64_t start = position;
        // Taken raw up to the '=', so names such as "script/source" need no quotes.
        while (position < length && text[position] != '=' && text[position] != '\n' && text[position] != ';') {
            position++;
        }
        // Only a key that '=' follows is copied whole; of a line with none, enough to quote.
        const int64_t kept =
            at() == '=' ? position - start : std::min(position - start, ReadDiagnostics::MAX_QUOTED_LENGTH + 1);
        r_key = source.substr(start, kept).strip_edges();
    }
    // The line comparison rejects an '=' found on a later line, which can happen after a quoted
    // key because the blanks behind it are skipped.
    if (at() != '=' || current_line != key_line) {
        return fail(key_line, "Expected '=' after '" + ReadDiagnostics::excerpt(r_key) + "'.");
    }
    if (r_key.is_empty()) {
        return fail(key_line, "Expected a name before '='.");
    }
    position++;
    return true;
}

// Expects the position on the opening quote. Newlines inside the string are kept and counted,
// while an unterminated string is reported at the line where it began.
bool TextTokenizer::read_string(String &r_text) {
    const int start_line = current_line;
    position++;
    r_text = String();
    while (true) {
        if (position >= length) {
            return fail(start_line, "Unterminated string.");
        }
        const char32_t c = text[position];
        if (c == '"') {
            position++;
            return true;
        }
        if (c == '\\') {
            if (!read_escape(r_text)) {
                return false;
            }
            // The escape reader has already moved past the whole sequence.
            continue;
        }
        if (c == '\n') {
            current_line++;
        }
        r_text += c;
        position++;
    }
}

bool TextTokenizer::read_escape(String &r_text) {
    const char32_t kind = at(1);
    // Passes the backslash and the letter after it, so the hex digits, if there are some, start at
    // the current position.
    position += 2;
    if (kind == 'u' || kind == 'U') {
        char32_t code = 0;
        // A small 'u' takes exactly 4 digits and a capital 'U' exactly 6.
        if (!read_hex_escape(kind == 'u' ? 4 : 6, code)) {
            return false;
        }
        if (is_lead_surrogate(code)) {
            char32_t trail = 0;
            if (at() != '\\' || at(1) != 'u') {
                return fail(current_line, "Invalid UTF-16 sequence in string: unpaired lead surrogate.");
            }
            position += 2;
            // If the digits themselves are malformed, the hex error was stored first and remains
            // the one reported.
            if (!read_hex_escape(4, trail) || !is_trail_surrogate(trail)) {
                return fail(current_line, "Invalid UTF-16 sequence in string: unpaired lead surrogate.");
            }
            // Joins a surrogate pair into one code point: D83D and DE00 give 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (trail - 0xDC00);
        } else if (is_trail_surrogate(code) || code > 0x10FFFF) {
            return fail(current_line, "Invalid Unicode code point in string.");
        }
        r_text += code;
        return true;
    }
    const char32_t escaped = simple_escape(kind);
    if (escaped == 0) {
        return fail(current_line, "Invalid escape sequence.");
    }
    r_text += escaped;
    return true;
}

bool TextTokenizer::read_hex_escape(int p_digits, char32_t &r_code) {
    r_code = 0;
    for (int i = 0; i < p_digits; i++) {
        const int digit = hex_value(at());
        if (digit < 0) {
            return fail(current_line, "Malformed hex constant in string.");
        }
        // Each digit adds four bits, so "41" becomes 0x41; six digits fill 24 bits and cannot
        // overflow.
        r_code = (r_code << 4) | char32_t(digit);
        position++;
    }
    return true;
}

bool TextTokenizer::read_negative(Token &r_token) {
    // A letter after the minus can only begin "-inf". Without a minus, "inf" stays an identifier
    // for the caller to interpret.
    if (is_identifier_start(at(1))) {
        position++;
        if (!read_identifier(r_token) || r_token.text != "inf") {
            return fail(r_token.line, "Expected a number after '-'.");
        }
        r_token.type = TokenType::FLOAT;
        r_token.real = -std::numeric_limits<double>::infinity();
        return true;
    }
    return read_number(r_token);
}

// -?(digits(.digits?)?|.digits)([eE][+-]?digits)?, followed by no name character.
bool TextTokenizer::read_number(Token &r_token) {
    const int64_t start = position;
    if (at() == '-') {
        position++;
    }
    const int64_t digits_start = position;
    while (is_digit(at())) {
        position++;
    }
    bool is_float = false;
    // Digits on one side of the point are enough: "5." and ".5" pass, a lone "." does not.
    bool has_digits = position > digits_start;
    if (at() == '.') {
        is_float = true;
        position++;
        const int64_t fraction_start = position;
        while (is_digit(at())) {
            position++;
        }
        has_digits = has_digits || position > fraction_start;
    }
    if (has_digits && (at() == 'e' || at() == 'E')) {
        is_float = true;
        position++;
        if (at() == '+' || at() == '-') {
            position++;
        }
        const int64_t exponent_start = position;
        while (is_digit(at())) {
            position++;
        }
        // Now asks about the exponent, so "1e" and "1e+" are refused although digits came before.
        has_digits = position > exponent_start;
    }
    if (!has_digits || is_identifier_char(at()) || at() == '.') {
        // Consumes the rest of the malformed word so that the message quotes all of it, as with
        // "12ab" or "1.2.3".
        while (is_identifier_char(at()) || at() == '.') {
            position++;
        }
        return fail(current_line,
                    "Invalid number '" + ReadDiagnostics::excerpt(source.substr(start, position - start)) + "'.");
    }
    std::string ascii;
    for (int64_t i = start; i < position; i++) {
        // The narrowing loses nothing, since the scan above let through just digits, signs, the
        // point and the exponent letter.
        ascii.push_back(char(text[i]));
    }
    if (is_float) {
        r_token.type = TokenType::FLOAT;
        // Range is not checked for floats: "1e999" becomes infinity instead of an error.
        r_token.real = std::strtod(ascii.c_str(), nullptr);
        return true;
    }
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number. 9223372036854775808, one above the largest int64_t, is refused.
    errno = 0;
    const long long value = std::strtoll(ascii.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        return fail(current_line, "Integer '" + ReadDiagnostics::excerpt(String(ascii.c_str())) + "' is out of range.");
    }
    r_token.type = TokenType::INTEGER;
    r_token.integer = int64_t(value);
    return true;
}

bool TextTokenizer::read_identifier(Token &r_token) {
    r_token.type = TokenType::IDENTIFIER;
    // Both callers have checked the first character, so the text is never empty.
    const int64_t start = position;
    while (is_identifier_char(at())) {
        position++;
    }
    r_token.text = source.substr(start, position - start);
    return true;
}

} // namespace engine
