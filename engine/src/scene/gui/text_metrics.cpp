/*
 * Estimates text size by arithmetic on character counts and the font size, and splits text into
 * lines that fit a width. Text passes through lines, which cuts it into paragraphs and wraps each
 * one, and the result can go to block_size for its extent. Both sides rest on the same advance per
 * character, so wrapping and measuring agree.
 */
#include "scene/gui/text_metrics.h"

#include "core/string/string_split.h"

#include <algorithm>
#include <cmath>

namespace engine {

using godot::String;
using godot::TextServer;

namespace {

// Sixteenths are exact in binary floating point, so whole results such as 9 and 23 at size 16 are
// not pushed up a pixel by the ceil calls.
constexpr double ADVANCE_PER_SIZE = 9.0 / 16.0;
constexpr double LINE_HEIGHT_PER_SIZE = 23.0 / 16.0;

// How many characters fit in the width; at least one, so wrapping always moves on.
int64_t characters_in(double p_width, int32_t p_font_size) {
    // With 100 pixels at font size 16, 100 / 9 is 11.1, so 11 characters fit; 5 pixels would give
    // 0 and is raised to 1.
    return std::max<int64_t>(1, int64_t(std::floor(p_width / TextMetrics::char_advance(p_font_size))));
}

// Cuts a line into pieces of at most p_count characters.
void break_arbitrarily(const String &p_line, int64_t p_count, std::vector<String> &r_lines) {
    // The count must be positive or the loop would not end, which characters_in ensures. With a
    // count of 10, 25 characters become pieces of 10, 10 and 5.
    for (int64_t from = 0; from < p_line.length(); from += p_count) {
        r_lines.push_back(p_line.substr(from, p_count));
    }
}

void wrap_paragraph(const String &p_paragraph, TextServer::AutowrapMode p_mode, double p_width, int32_t p_font_size,
                    std::vector<String> &r_lines) {
    const int64_t fit = characters_in(p_width, p_font_size);
    // An empty paragraph also ends here, which keeps blank lines in the result.
    if (p_paragraph.length() <= fit) {
        r_lines.push_back(p_paragraph);
        return;
    }
    if (p_mode == TextServer::AUTOWRAP_ARBITRARY) {
        break_arbitrarily(p_paragraph, fit, r_lines);
        return;
    }
    String line;
    for (const String &word : split(p_paragraph, " ", false)) {
        // Greedy filling, the joining space included: with room for 11, "alpha beta" takes 10, and
        // adding "gamma" would make 16, so "gamma" starts the next line.
        const String joined = line.is_empty() ? word : line + " " + word;
        if (joined.length() <= fit) {
            line = joined;
            continue;
        }
        if (!line.is_empty()) {
            r_lines.push_back(line);
        }
        line = word;
        // Only whole pieces are cut off; the rest stays open for the next word. With room for 10,
        // a 25-character word gives two full lines and leaves 5 characters. A 20-character word
        // leaves an empty line, which the is_empty checks skip.
        if (p_mode == TextServer::AUTOWRAP_WORD_SMART && word.length() > fit) {
            break_arbitrarily(word.substr(0, word.length() - word.length() % fit), fit, r_lines);
            line = word.substr(word.length() - word.length() % fit);
        }
    }
    if (!line.is_empty()) {
        r_lines.push_back(line);
    }
}

} // namespace

double TextMetrics::char_advance(int32_t p_font_size) {
    return p_font_size * ADVANCE_PER_SIZE;
}

double TextMetrics::line_height(int32_t p_font_size) {
    return std::ceil(p_font_size * LINE_HEIGHT_PER_SIZE);
}

double TextMetrics::line_width(const String &p_line, int32_t p_font_size) {
    // Rounded once for the whole line: three characters at size 15 take 25.3, so 26, not three
    // times 9.
    return std::ceil(double(p_line.length()) * char_advance(p_font_size));
}

std::vector<String> TextMetrics::lines(const String &p_text, TextServer::AutowrapMode p_mode, double p_width,
                                       int32_t p_font_size) {
    std::vector<String> result;
    for (const String &paragraph : split(p_text, "\n")) {
        if (p_mode == TextServer::AUTOWRAP_OFF) {
            result.push_back(paragraph);
        } else {
            wrap_paragraph(paragraph, p_mode, p_width, p_font_size, result);
        }
    }
    return result;
}

godot::Vector2 TextMetrics::block_size(const std::vector<String> &p_lines, int32_t p_font_size,
                                       int32_t p_line_spacing) {
    // Besides giving a zero size, this keeps the unsigned size() - 1 below from wrapping around.
    if (p_lines.empty()) {
        return godot::Vector2();
    }
    double width = 0.0;
    for (const String &line : p_lines) {
        width = std::max(width, line_width(line, p_font_size));
    }
    // Spacing counts between lines only: three lines at size 16 with spacing 4 give 69 + 8 = 77.
    const double height =
        double(p_lines.size()) * line_height(p_font_size) + double(p_lines.size() - 1) * double(p_line_spacing);
    return godot::Vector2(real_t(width), real_t(height));
}

} // namespace engine
