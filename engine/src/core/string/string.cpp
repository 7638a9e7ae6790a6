// The engine's String, written from the engine's documented behaviour.

#include <godot_cpp/variant/string.hpp>

#include "core/string/string_access.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace godot {

namespace {

// Replaces whatever cannot be decoded or encoded, so the characters around a bad sequence survive.
constexpr char32_t REPLACEMENT_CHAR = 0xFFFD;

bool is_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Each byte is one code point, U+0000 to U+00FF. A null pointer adds nothing, which makes
// String(nullptr) empty and += nullptr a no-op.
void append_latin1(std::u32string &r_out, const char *p_from) {
    if (p_from == nullptr) {
        return;
    }
    for (const char *c = p_from; *c; c++) {
        // Without the cast a signed char such as 0xE9 would be sign-extended to 0xFFFFFFE9 instead
        // of giving U+00E9.
        r_out.push_back(static_cast<unsigned char>(*c));
    }
}

void append_utf16(std::u32string &r_out, const char16_t *p_from, int64_t p_len) {
    if (p_from == nullptr) {
        return;
    }
    // A negative length means NUL-terminated. A given length is an upper bound, as the loop below
    // stops at a NUL as well.
    if (p_len < 0) {
        p_len = 0;
        while (p_from[p_len]) {
            p_len++;
        }
    }
    bool had_error = false;
    for (int64_t i = 0; i < p_len && p_from[i]; i++) {
        char32_t c = p_from[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < p_len && p_from[i + 1] >= 0xDC00 && p_from[i + 1] <= 0xDFFF) {
                // A high and a low surrogate carry ten bits each above U+10000: 0xD83D 0xDE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra i++ skips the low
                // half, which would otherwise count as unpaired.
                r_out.push_back(0x10000 + ((c - 0xD800) << 10) + (p_from[i + 1] - 0xDC00));
                i++;
                continue;
            }
            had_error = true;
            r_out.push_back(REPLACEMENT_CHAR);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            had_error = true;
            r_out.push_back(REPLACEMENT_CHAR);
        } else {
            r_out.push_back(c);
        }
    }
    // Reported after the loop, so a text with many bad units prints one error.
    if (had_error) {
        ERR_PRINT("Unicode parsing error: unpaired UTF-16 surrogate, replaced with U+FFFD.");
    }
}

void append_wide(std::u32string &r_out, const wchar_t *p_from) {
    if (p_from == nullptr) {
        return;
    }
    // wchar_t is 32 bits wide on Linux and macOS, where each unit is a code point, and 16 bits on
    // Windows, where surrogate pairs have to be joined by append_utf16().
    if constexpr (sizeof(wchar_t) == 4) {
        for (const wchar_t *c = p_from; *c; c++) {
            r_out.push_back(static_cast<char32_t>(*c));
        }
    } else {
        std::u16string units;
        for (const wchar_t *c = p_from; *c; c++) {
            units.push_back(static_cast<char16_t>(*c));
        }
        append_utf16(r_out, units.c_str(), static_cast<int64_t>(units.size()));
    }
}

// UTF-8 decoding: a leading byte-order mark is skipped, decoding stops at a NUL byte, and every
// byte that does not start a valid sequence (overlong, surrogate, above U+10FFFF, truncated)
// becomes U+FFFD. The offset of the first such byte, or -1.
int64_t append_utf8(std::u32string &r_out, const char *p_from, int64_t p_len) {
    if (p_from == nullptr) {
        return -1;
    }
    const unsigned char *s = reinterpret_cast<const unsigned char *>(p_from);
    int64_t len = p_len < 0 ? static_cast<int64_t>(std::strlen(p_from)) : p_len;
    // No more code points than bytes: one allocation, however long the text.
    r_out.reserve(r_out.size() + static_cast<size_t>(len));
    int64_t i = 0;
    if (len >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
        i = 3;
    }
    int64_t first_error = -1;
    while (i < len && s[i] != 0) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            r_out.push_back(lead);
            i++;
            continue;
        }
        int extra = 0;
        // The smallest code point that needs this many bytes. Comparing against it afterwards
        // catches overlong forms, such as 0xC0 0x80 for zero.
        char32_t minimum = 0;
        char32_t cp = 0;
        if (lead >= 0xC0 && lead <= 0xDF) {
            extra = 1;
            minimum = 0x80;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            minimum = 0x800;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            extra = 3;
            minimum = 0x10000;
            cp = lead & 0x07;
        } else {
            first_error = first_error < 0 ? i : first_error;
            r_out.push_back(REPLACEMENT_CHAR);
            i++;
            continue;
        }
        // The last continuation byte, at i + extra, must lie inside the buffer, so a sequence cut
        // off at the end fails before anything is read past it.
        bool valid = i + extra < len;
        for (int k = 1; valid && k <= extra; k++) {
            const unsigned char cont = s[i + k];
            if ((cont & 0xC0) != 0x80) {
                valid = false;
            } else {
                // Each continuation byte adds six bits: 0xE2 0x82 0xAC starts as 0x02, becomes
                // 0x82, then 0x20AC, the euro sign.
                cp = (cp << 6) | (cont & 0x3F);
            }
        }
        if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            first_error = first_error < 0 ? i : first_error;
            r_out.push_back(REPLACEMENT_CHAR);
            // Moves on by one byte, not by the whole sequence, so a valid character right after a
            // bad lead byte is still decoded. The overlong pair 0xC0 0x80 therefore gives two
            // replacement characters.
            i++;
            continue;
        }
        r_out.push_back(cp);
        i += extra + 1;
    }
    return first_error;
}

// Surrogates are halves of UTF-16 pairs and have no encoding of their own, so they are refused
// although they lie below the upper limit.
bool is_valid_code_point(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Position of p_what in p_str at or after p_from (p_from >= 0).
int64_t find_in(const std::u32string &p_str, const std::u32string &p_what, int64_t p_from) {
    // std::u32string::find() would report an empty needle as found at the start position; this
    // test makes it not found. A start past the end needs no test, as the search itself then
    // fails.
    if (p_from < 0 || p_what.empty() || p_str.empty()) {
        return -1;
    }
    const size_t found = p_str.find(p_what, static_cast<size_t>(p_from));
    return found == std::u32string::npos ? -1 : static_cast<int64_t>(found);
}

// Last position of p_what starting at or before p_from; a negative or too large p_from searches
// from the end.
int64_t rfind_in(const std::u32string &p_str, const std::u32string &p_what, int64_t p_from) {
    // The last index where p_what still fits. The signed casts matter: with a needle longer than
    // the text the difference has to go below zero, where unsigned sizes would wrap.
    const int64_t limit = static_cast<int64_t>(p_str.size()) - static_cast<int64_t>(p_what.size());
    if (limit < 0 || p_what.empty()) {
        return -1;
    }
    // For "abcabc" and "abc" the limit is 3, so -1 or 9 searches from 3 and finds 3, while a start
    // of 2 finds 0.
    const int64_t start = (p_from < 0 || p_from > limit) ? limit : p_from;
    const size_t found = p_str.rfind(p_what, static_cast<size_t>(start));
    return found == std::u32string::npos ? -1 : static_cast<int64_t>(found);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and encodings

String::String(const char *p_from) {
    append_latin1(_data, p_from);
}
String::String(const wchar_t *p_from) {
    append_wide(_data, p_from);
}
String::String(const char16_t *p_from) {
    append_utf16(_data, p_from, -1);
}
String::String(const char32_t *p_from) {
    // Code points are copied as they are, without a validity check; utf8() replaces bad ones when
    // the text is encoded. The null test is needed because a std::u32string must not be assigned
    // from a null pointer.
    if (p_from != nullptr) {
        _data = p_from;
    }
}

// One error per string, as the engine does.
String String::utf8(const char *p_from, int64_t p_len) {
    String ret;
    // The result is an offset, and 0 is a real one, for a bad first byte; -1 alone means no error.
    if (append_utf8(ret._data, p_from, p_len) >= 0) {
        ERR_PRINT("Unicode parsing error: invalid UTF-8, some characters were replaced with U+FFFD.");
    }
    return ret;
}

// The value is stored unchecked, so a surrogate or a zero can become a character of the string. A
// zero counts towards the length and does not end the text.
String String::chr(int64_t p_char) {
    String ret;
    ret._data.push_back(static_cast<char32_t>(p_char));
    return ret;
}

CharString String::utf8() const {
    std::string out;
    out.reserve(_data.size());
    bool had_error = false;
    for (char32_t c : _data) {
        // Replacing first means the branches below see valid code points, and the four-byte form
        // is the longest one needed.
        if (!is_valid_code_point(c)) {
            had_error = true;
            c = REPLACEMENT_CHAR;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // The lead byte takes the top bits and each following byte six more: U+20AC becomes
            // 0xE2, 0x82, 0xAC, the reverse of append_utf8().
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    if (had_error) {
        ERR_PRINT("Unicode error: invalid code point encoded as U+FFFD.");
    }
    return CharString(std::move(out));
}

// ---------------------------------------------------------------------------------------------
// Numbers to text

String String::num(double p_number, int64_t p_decimals) {
    if (std::isnan(p_number)) {
        return "nan";
    }
    if (std::isinf(p_number)) {
        return p_number > 0 ? "inf" : "-inf";
    }
    // Picks decimals so that large numbers do not show digits beyond what a double holds: 1234.5
    // has a log10 of about 3.09, so it gets 14 - 3 = 11. Up to and including 10 the full 14 are
    // used.
    if (p_decimals < 0) {
        p_decimals = 14;
        const double abs_number = std::fabs(p_number);
        if (abs_number > 10) {
            p_decimals -= static_cast<int64_t>(std::floor(std::log10(abs_number)));
        }
    }
    if (p_decimals > 32) {
        p_decimals = 32;
    }
    // A precision that ended up negative (|n| >= 1e15) is, as in printf, "no precision given".
    const int precision = static_cast<int>(p_decimals);
    // The first call measures, the second writes. The buffer has one extra byte for the
    // terminator, which resize() then cuts off.
    const int needed = std::snprintf(nullptr, 0, "%.*f", precision, p_number);
    if (needed <= 0) {
        return String();
    }
    std::string buf(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), "%.*f", precision, p_number);
    buf.resize(static_cast<size_t>(needed));
    // Zeros are trimmed only behind a decimal point: 2.50000000000000 becomes 2.5 and
    // 3.00000000000000 becomes 3, while 100 printed with no decimals keeps its zeros.
    if (buf.find('.') != std::string::npos) {
        while (!buf.empty() && buf.back() == '0') {
            buf.pop_back();
        }
        if (!buf.empty() && buf.back() == '.') {
            buf.pop_back();
        }
    }
    return String(buf.c_str());
}

String String::num_real(double p_number, bool p_trailing) {
    if (!std::isfinite(p_number)) {
        return num(p_number);
    }
    // The range test has to come before the cast, since converting a double outside the int64_t
    // range is undefined. Whole numbers are printed as integers, with ".0" on request: 5.0 gives
    // "5.0" or "5". Negative zero equals zero here and loses its sign.
    if (std::fabs(p_number) < 9.2e18 && p_number == static_cast<double>(static_cast<int64_t>(p_number))) {
        String whole = num_int64(static_cast<int64_t>(p_number));
        return p_trailing ? whole + ".0" : whole;
    }
#ifdef REAL_T_IS_DOUBLE
    int64_t decimals = 14;
#else
    int64_t decimals = 6;
#endif
    // In a single-precision build 1234.5678 gets 6 - 3 = 3 decimals and prints as 1234.568. From
    // 1e7 upwards the count goes negative, and num() then picks its own precision.
    const double abs_number = std::fabs(p_number);
    if (abs_number > 10) {
        decimals -= static_cast<int64_t>(std::floor(std::log10(abs_number)));
    }
    return num(p_number, decimals);
}

String String::num_uint64(uint64_t p_number, int64_t p_base, bool p_capitalize_hex) {
    ERR_FAIL_COND_V_MSG(p_base < 2 || p_base > 36, String(), "Cannot convert to base: the base must be 2 to 36.");
    const uint64_t base = static_cast<uint64_t>(p_base);
    std::u32string digits;
    // Digits come out lowest first and are reversed at the end: 26 in base 16 gives a, then 1, so
    // "1a". The loop runs at least once, which is what makes zero print as "0".
    do {
        const uint32_t d = static_cast<uint32_t>(p_number % base);
        digits.push_back(d < 10 ? U'0' + d : (p_capitalize_hex ? U'A' : U'a') + (d - 10));
        p_number /= base;
    } while (p_number != 0);
    return String(std::u32string(digits.rbegin(), digits.rend()));
}

String String::num_int64(int64_t p_number, int64_t p_base, bool p_capitalize_hex) {
    ERR_FAIL_COND_V_MSG(p_base < 2 || p_base > 36, String(), "Cannot convert to base: the base must be 2 to 36.");
    const bool negative = p_number < 0;
    // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude
    // 9223372036854775808 has no signed form.
    const uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(p_number) : static_cast<uint64_t>(p_number);
    String digits = num_uint64(magnitude, p_base, p_capitalize_hex);
    return negative ? "-" + digits : digits;
}

String itos(int64_t p_val) {
    return String::num_int64(p_val);
}
// ---------------------------------------------------------------------------------------------
// Access, concatenation, comparison

char32_t String::operator[](int64_t p_index) const {
    if (p_index == length()) {
        return 0; // the terminator, as in the engine
    }
    ERR_FAIL_INDEX_V(p_index, length(), 0);
    return _data[static_cast<size_t>(p_index)];
}

String &String::operator+=(const String &p_str) {
    _data += p_str._data;
    return *this;
}
String &String::operator+=(const char *p_str) {
    append_latin1(_data, p_str);
    return *this;
}
String &String::operator+=(const wchar_t *p_str) {
    append_wide(_data, p_str);
    return *this;
}
String &String::operator+=(const char32_t *p_str) {
    if (p_str != nullptr) {
        _data += p_str;
    }
    return *this;
}
String &String::operator+=(char32_t p_char) {
    _data.push_back(p_char);
    return *this;
}

// Works on a copy, so the left operand stays as it was. The overloads for other text types do the
// same through their own +=.
String String::operator+(const String &p_str) const {
    String ret(*this);
    ret += p_str;
    return ret;
}
String String::operator+(const char *p_str) {
    String ret(*this);
    ret += p_str;
    return ret;
}
String String::operator+(const wchar_t *p_str) {
    String ret(*this);
    ret += p_str;
    return ret;
}
String String::operator+(const char16_t *p_str) {
    // Goes through the UTF-16 constructor, so surrogate pairs are joined before the text is
    // appended.
    return *this + String(p_str);
}
String String::operator+(const char32_t *p_str) {
    String ret(*this);
    ret += p_str;
    return ret;
}
String String::operator+(char32_t p_char) {
    String ret(*this);
    ret += p_char;
    return ret;
}

// Builds a String from the left operand first, so its characters are decoded by the rule of their
// own type, Latin-1 here.
String operator+(const char *p_chr, const String &p_str) {
    return String(p_chr) + p_str;
}
String operator+(const wchar_t *p_chr, const String &p_str) {
    return String(p_chr) + p_str;
}
String operator+(const char16_t *p_chr, const String &p_str) {
    return String(p_chr) + p_str;
}
String operator+(const char32_t *p_chr, const String &p_str) {
    return String(p_chr) + p_str;
}
String operator+(char32_t p_char, const String &p_str) {
    return String::chr(p_char) + p_str;
}

// Compares by Latin-1 code points without building a String. A null pointer equals the empty
// string.
bool String::operator==(const char *p_str) const {
    if (p_str == nullptr) {
        return _data.empty();
    }
    size_t i = 0;
    for (; p_str[i]; i++) {
        // The size test comes first so that a longer p_str cannot read past the end: "ab" against
        // "abc" fails at i = 2.
        if (i >= _data.size() || _data[i] != static_cast<unsigned char>(p_str[i])) {
            return false;
        }
    }
    // Reaching the end of p_str is not enough: "abc" against "ab" stops at i = 2, and the size 3
    // shows the difference.
    return i == _data.size();
}

bool String::operator==(const char32_t *p_str) const {
    if (p_str == nullptr) {
        return _data.empty();
    }
    return _data == p_str;
}

// With the literal on the left, the operands are swapped so the String's own comparison decides.
// The != forms negate that same comparison, so the two cannot disagree.
bool operator==(const char *p_chr, const String &p_str) {
    return p_str == p_chr;
}
bool operator==(const wchar_t *p_chr, const String &p_str) {
    return p_str == p_chr;
}
bool operator==(const char16_t *p_chr, const String &p_str) {
    return p_str == p_chr;
}
bool operator==(const char32_t *p_chr, const String &p_str) {
    return p_str == p_chr;
}
bool operator!=(const char *p_chr, const String &p_str) {
    return !(p_str == p_chr);
}
bool operator!=(const wchar_t *p_chr, const String &p_str) {
    return !(p_str == p_chr);
}
bool operator!=(const char16_t *p_chr, const String &p_str) {
    return !(p_str == p_chr);
}
bool operator!=(const char32_t *p_chr, const String &p_str) {
    return !(p_str == p_chr);
}

// Multiplies by 33 and adds each code point, wrapping modulo 2^32: "a" gives 5381 * 33 + 97 =
// 177670. Equal strings hash equally, as the std::hash specialization requires.
uint32_t String::hash() const {
    uint32_t h = 5381;
    for (char32_t c : _data) {
        h = h * 33 + static_cast<uint32_t>(c);
    }
    return h;
}

// ---------------------------------------------------------------------------------------------
// Searching

bool String::begins_with(const String &p_text) const {
    // An empty p_text is a prefix of every string, so this gives true, while contains() gives
    // false for it because find() refuses an empty needle.
    return p_text._data.size() <= _data.size() && _data.compare(0, p_text._data.size(), p_text._data) == 0;
}

bool String::contains(const String &p_what) const {
    return find(p_what) >= 0;
}

bool String::ends_with(const String &p_text) const {
    // The size test guards the subtraction: with a longer p_text the unsigned start position would
    // wrap around and compare() would throw.
    return p_text._data.size() <= _data.size() &&
           _data.compare(_data.size() - p_text._data.size(), p_text._data.size(), p_text._data) == 0;
}

// As in the engine: an empty needle, an empty string or a negative start find nothing.
int64_t String::find(const String &p_what, int64_t p_from) const {
    return find_in(_data, p_what._data, p_from);
}

int64_t String::rfind(const String &p_what, int64_t p_from) const {
    return rfind_in(_data, p_what._data, p_from);
}

// ---------------------------------------------------------------------------------------------
// Pieces

// Out-of-range requests give the empty string (no error), as in the engine; p_len -1 is "to the
// end", any other non-positive length gives "".
String String::substr(int64_t p_from, int64_t p_len) const {
    const int64_t len = length();
    // Turned into a real length before the range check, so a start beyond the end gives a negative
    // length and the empty string.
    if (p_len == -1) {
        p_len = len - p_from;
    }
    if (p_from < 0 || p_from >= len || p_len <= 0) {
        return String();
    }
    // Shortens a request that runs over the end: "hello" from 3 with length 10 is cut to 2 and
    // gives "lo".
    if (p_from + p_len > len) {
        p_len = len - p_from;
    }
    return String(_data.substr(static_cast<size_t>(p_from), static_cast<size_t>(p_len)));
}

// Whitespace is every code point up to and including U+0020 (controls and space).
String String::to_lower() const {
    std::u32string lower = _data;
    for (char32_t &character : lower) {
        // Shifts A to Z by 32, so U+0041 becomes U+0061. Other code points pass through unchanged.
        if (character >= U'A' && character <= U'Z') {
            character += U'a' - U'A';
        }
    }
    return String(std::move(lower));
}

// Each side is optional. The right-hand scan stops at begin, so a string of blanks ends with begin
// equal to end and gives an empty result, not a negative length.
String String::strip_edges(bool p_left, bool p_right) const {
    size_t begin = 0;
    size_t end = _data.size();
    if (p_left) {
        while (begin < end && _data[begin] <= 32) {
            begin++;
        }
    }
    if (p_right) {
        while (end > begin && _data[end - 1] <= 32) {
            end--;
        }
    }
    return String(_data.substr(begin, end - begin));
}

// Left to right, non-overlapping; an empty p_what leaves the string unchanged.
String String::replace(const String &p_what, const String &p_forwhat) const {
    if (p_what.is_empty()) {
        return *this;
    }
    String ret;
    int64_t from = 0;
    int64_t pos = find(p_what, 0);
    if (pos == -1) {
        return *this;
    }
    while (pos != -1) {
        // Copies the stretch since the last match, then the replacement. The search runs over the
        // original text, so a replacement that contains p_what is not replaced again: "aa" with
        // "a" to "ba" gives "baba".
        ret._data.append(_data, static_cast<size_t>(from), static_cast<size_t>(pos - from));
        ret._data += p_forwhat._data;
        from = pos + p_what.length();
        pos = find(p_what, from);
    }
    // Adds the tail after the last match. When the match ended the string, from equals the size,
    // which append() accepts and which adds nothing.
    ret._data.append(_data, static_cast<size_t>(from), std::u32string::npos);
    return ret;
}

// The engine escapes \ \a \b \f \n \r \t \v ' ? and " (the ' and ? included).
String String::c_escape() const {
    String ret;
    ret._data.reserve(_data.size());
    for (char32_t c : _data) {
        // Zero means "no escape": it works as a marker because none of the escape letters is zero.
        // A character that needs escaping becomes two, the backslash and its letter.
        char32_t esc = 0;
        switch (c) {
        case '\\':
            esc = '\\';
            break;
        case '\a':
            esc = 'a';
            break;
        case '\b':
            esc = 'b';
            break;
        case '\f':
            esc = 'f';
            break;
        case '\n':
            esc = 'n';
            break;
        case '\r':
            esc = 'r';
            break;
        case '\t':
            esc = 't';
            break;
        case '\v':
            esc = 'v';
            break;
        case '\'':
            esc = '\'';
            break;
        case '?':
            esc = '?';
            break;
        case '"':
            esc = '"';
            break;
        default:
            break;
        }
        if (esc != 0) {
            ret._data.push_back('\\');
            ret._data.push_back(esc);
        } else {
            ret._data.push_back(c);
        }
    }
    return ret;
}

// Single pass: the escapes c_escape() writes, plus \uXXXX and \UXXXXXX (as the text-resource
// tokenizer reads them). An unknown escape or a lone trailing backslash is kept as written.
String String::c_unescape() const {
    String ret;
    ret._data.reserve(_data.size());
    const size_t n = _data.size();
    for (size_t i = 0; i < n; i++) {
        const char32_t c = _data[i];
        // A backslash as the last character has nothing to escape and is copied like any other.
        if (c != '\\' || i + 1 >= n) {
            ret._data.push_back(c);
            continue;
        }
        const char32_t e = _data[i + 1];
        char32_t out = 0;
        switch (e) {
        case 'a':
            out = '\a';
            break;
        case 'b':
            out = '\b';
            break;
        case 'f':
            out = '\f';
            break;
        case 'n':
            out = '\n';
            break;
        case 'r':
            out = '\r';
            break;
        case 't':
            out = '\t';
            break;
        case 'v':
            out = '\v';
            break;
        case '\'':
            out = '\'';
            break;
        case '"':
            out = '"';
            break;
        case '?':
            out = '?';
            break;
        // Both backslashes are consumed together, so an escaped backslash followed by n gives a
        // backslash and the letter n, not a newline.
        case '\\':
            out = '\\';
            break;
        case 'u':
        case 'U': {
            const size_t digits = e == 'u' ? 4 : 6;
            char32_t value = 0;
            size_t k = 0;
            // Stops at the first character that is no hex digit or at the end of the text, which
            // leaves k below the required count.
            for (; k < digits && i + 2 + k < n; k++) {
                const char32_t h = _data[i + 2 + k];
                uint32_t v;
                if (is_digit(h)) {
                    v = h - '0';
                } else if (h >= 'a' && h <= 'f') {
                    v = h - 'a' + 10;
                } else if (h >= 'A' && h <= 'F') {
                    v = h - 'A' + 10;
                } else {
                    break;
                }
                // Each digit adds four bits: 0041 goes 0, 0, 4, 0x41, which is the letter A.
                value = (value << 4) | v;
            }
            if (k == digits) {
                ret._data.push_back(value);
                // Skips the letter and its digits, and the loop's own i++ passes the backslash:
                // six characters in all for the short form, eight for the long one.
                i += 1 + digits;
            } else {
                // With too few digits just the backslash is copied; the letter and the digits
                // follow as ordinary characters in the next rounds, so the text comes out as
                // written.
                ret._data.push_back(c);
            }
            continue;
        }
        default:
            break;
        }
        // None of the simple escapes yields zero, so zero marks an unknown letter. The backslash
        // is then kept and the letter is copied in the next round.
        if (out != 0) {
            ret._data.push_back(out);
            i++;
        } else {
            ret._data.push_back(c);
        }
    }
    return ret;
}

// ---------------------------------------------------------------------------------------------
// Slices and paths

String String::get_extension() const {
    const int64_t pos = rfind(".");
    // A dot before the last separator belongs to a directory: "a.b/c" has its dot at 1 and its
    // separator at 3, so there is no extension. Both slash styles count as separators.
    if (pos < 0 || pos < std::max(rfind("/"), rfind("\\"))) {
        return String();
    }
    return substr(pos + 1);
}

String String::get_basename() const {
    // Applies the same test as get_extension(), so the two agree on which dot counts: "a/b.tscn"
    // splits into "a/b" and "tscn". A leading dot counts as well, so ".cfg" has an empty basename.
    const int64_t pos = rfind(".");
    if (pos < 0 || pos < std::max(rfind("/"), rfind("\\"))) {
        return *this;
    }
    return substr(0, pos);
}

String String::get_file() const {
    // The later of the two separators counts, so mixed paths work. A path that ends in one gives
    // an empty file name.
    const int64_t sep = std::max(rfind("/"), rfind("\\"));
    if (sep == -1) {
        return *this;
    }
    return substr(sep + 1);
}

// The directory part, keeping a root: "res://a/b.tscn" -> "res://a", "res://b" -> "res://",
// "/a" -> "/", "a/b" -> "a", "b" -> "".
String String::get_base_dir() const {
    // Length of the root, which must survive even when nothing follows it. "://" is tried before
    // ":/" because the shorter form would match the same place and leave one slash out of the
    // root.
    int64_t end = 0;
    int64_t pos = find("://");
    if (pos != -1) {
        end = pos + 3;
    }
    if (end == 0) {
        // Drive paths: in "C:/x/y" the match is at 1, so the root is "C:/", the rest is "x/y" and
        // the result is "C:/x".
        pos = find(":/");
        if (pos == -1) {
            pos = find(":\\");
        }
        if (pos != -1) {
            end = pos + 2;
        }
    }
    if (end == 0 && begins_with("/")) {
        end = 1;
    }
    const String base = substr(0, end);
    // The separator is searched behind the root, so the root's own slashes cannot be taken for the
    // end of the directory.
    const String rest = end != 0 ? substr(end) : *this;
    const int64_t sep = std::max(rest.rfind("/"), rest.rfind("\\"));
    if (sep == -1) {
        return base;
    }
    return base + rest.substr(0, sep);
}

String String::path_join(const String &p_file) const {
    if (is_empty()) {
        return p_file;
    }
    // A slash is added only when neither side brings one: "a" with "b" and "a/" with "b" both give
    // "a/b". An empty left side returned earlier, which back() depends on.
    if (_data.back() == '/' || (!p_file.is_empty() && p_file._data.front() == '/')) {
        return *this + p_file;
    }
    return *this + "/" + p_file;
}

bool String::is_absolute_path() const {
    if (is_empty()) {
        return false;
    }
    if (_data[0] == '/' || _data[0] == '\\') {
        return true;
    }
    return length() > 1 && (find(":/") != -1 || find(":\\") != -1);
}

// ---------------------------------------------------------------------------------------------
// Text to numbers

// The engine's to_int: reads up to the first '.', ignores every character that is not a digit
// ("x1y2z3" -> 123), and a '-' seen before any non-zero digit flips the sign ("-1.2.3" -> -1).
// A value beyond the 64-bit range is reported and clamped.
int64_t String::to_int() const {
    const size_t n = _data.size();
    uint64_t magnitude = 0;
    bool negative = false;
    for (size_t i = 0; i < n && _data[i] != '.'; i++) {
        const char32_t c = _data[i];
        if (is_digit(c)) {
            // The negative side reaches one further, to 9223372036854775808. Testing against
            // (limit - digit) / 10 before the multiplication finds the overflow without causing
            // it.
            const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                            : uint64_t(std::numeric_limits<int64_t>::max());
            const uint64_t digit = c - '0';
            ERR_FAIL_COND_V_MSG(magnitude > (limit - digit) / 10,
                                negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max(),
                                "Cannot represent " + *this + " as a 64-bit signed integer, since the value is " +
                                    (negative ? "too small." : "too big."));
            magnitude = magnitude * 10 + digit;
        } else if (c == '-' && magnitude == 0) {
            negative = !negative;
        }
    }
    if (negative) {
        // Subtracts in unsigned arithmetic, so the magnitude 2^63 turns into the smallest int64_t
        // without signed overflow.
        return magnitude == 0 ? 0 : static_cast<int64_t>(0 - magnitude);
    }
    return static_cast<int64_t>(magnitude);
}

// The engine's to_float: leading whitespace skipped, then the longest decimal number prefix
// (sign, digits, '.', digits, e/E exponent); no number gives 0. "1e3" -> 1000, "2.5x" -> 2.5.
double String::to_float() const {
    const size_t n = _data.size();
    size_t i = 0;
    while (i < n && _data[i] <= 32) {
        i++;
    }
    // Collects the part that from_chars() will read, checked character by character. The sign is
    // kept apart because from_chars() does not accept a leading plus.
    std::string text;
    bool negative = false;
    if (i < n && (_data[i] == '+' || _data[i] == '-')) {
        negative = _data[i] == '-';
        i++;
    }
    bool digits = false;
    while (i < n && is_digit(_data[i])) {
        text.push_back(static_cast<char>(_data[i++]));
        digits = true;
    }
    if (i < n && _data[i] == '.') {
        text.push_back('.');
        i++;
        while (i < n && is_digit(_data[i])) {
            text.push_back(static_cast<char>(_data[i++]));
            digits = true;
        }
    }
    // Needs a digit on at least one side of the point: ".5" and "5." are numbers, "." and "-" give
    // 0.
    if (!digits) {
        return 0.0;
    }
    if (i < n && (_data[i] == 'e' || _data[i] == 'E')) {
        // Reads ahead with its own index and text, so an incomplete exponent is dropped as a
        // whole: "2e" and "2e+" give 2, while "2e+3" gives 2000.
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < n && (_data[k] == '+' || _data[k] == '-')) {
            exponent.push_back(static_cast<char>(_data[k++]));
        }
        bool exponent_digits = false;
        while (k < n && is_digit(_data[k])) {
            exponent.push_back(static_cast<char>(_data[k++]));
            exponent_digits = true;
        }
        if (exponent_digits) {
            text += exponent;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars() leaves value untouched when the number is too large or too small, so the 0.0
    // set above cannot be taken as the answer.
    if (result.ec == std::errc::result_out_of_range) {
        value = std::strtod(text.c_str(), nullptr); // gives HUGE_VAL or 0 as appropriate
    }
    return negative ? -value : value;
}

} // namespace godot

namespace engine {

int64_t StringAccess::decode_utf8(const char *p_from, int64_t p_len, godot::String &r_text) {
    // append_utf8() adds to what is there, so old text has to go first. Unlike String::utf8(),
    // this prints no error: the caller gets the offset of the first bad byte, counted from p_from
    // with any byte-order mark included, or -1.
    r_text._data.clear();
    return godot::append_utf8(r_text._data, p_from, p_len);
}

} // namespace engine
