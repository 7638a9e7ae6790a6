#pragma once

#include <godot_cpp/classes/text_server.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The layer measures text with a nominal font instead of shaping it: every character advances 9/16 of the
// font size and a line is 23/16 of it high, rounded up, so the default 16-pixel font gives 9-pixel characters
// and 23-pixel lines, about what the engine's default font gives.
struct TextMetrics {
    static double char_advance(int32_t p_font_size);
    static double line_height(int32_t p_font_size);
    // One line's width, rounded up to a whole pixel.
    static double line_width(const godot::String &p_line, int32_t p_font_size);
    // The lines of the text: one per '\n'-separated paragraph, each wrapped at p_width as the mode says when
    // it wraps (a word longer than the width gets a line of its own, broken at the width in the smart mode).
    static std::vector<godot::String> lines(const godot::String &p_text, godot::TextServer::AutowrapMode p_mode,
                                            double p_width, int32_t p_font_size);
    // The widest line and the lines' height, p_line_spacing apart.
    static godot::Vector2 block_size(const std::vector<godot::String> &p_lines, int32_t p_font_size,
                                     int32_t p_line_spacing);
};

} // namespace engine
