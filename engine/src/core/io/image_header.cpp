/*
 * Finds an image's width and height from at most the first 256 KiB of its file, without decoding
 * pixels. ImageHeader::read loads that block once and hands it to one reader per format until one
 * accepts it. A reader that returns false has left r_header as it was, so the next can try. The
 * binary formats are read at fixed offsets through the two endian helpers, while SVG and HDR are
 * searched as text.
 */
#include "core/io/image_header.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <vector>

namespace engine {

namespace {

// Headers lie at the start: no format here needs more to give its size, bar an SVG's long preamble.
constexpr size_t HEADER_BYTES = 256 * 1024;

using Bytes = std::vector<unsigned char>;

// Joins up to four bytes, most significant first: 0x01 0x02 gives 258. There is no bounds check,
// so the caller must have made sure that p_at + p_count lies within the data.
uint32_t big_endian(const Bytes &p_bytes, size_t p_at, int p_count) {
    uint32_t value = 0;
    for (int i = 0; i < p_count; i++) {
        value = (value << 8) | p_bytes[p_at + size_t(i)];
    }
    return value;
}

// Runs from the last byte to the first, so 0x01 0x02 gives 513; the same precondition holds as for
// big_endian.
uint32_t little_endian(const Bytes &p_bytes, size_t p_at, int p_count) {
    uint32_t value = 0;
    for (int i = p_count - 1; i >= 0; i--) {
        value = (value << 8) | p_bytes[p_at + size_t(i)];
    }
    return value;
}

// Data that ends before p_text does counts as no match, so this can be called at any offset.
bool starts_with(const Bytes &p_bytes, size_t p_at, const char *p_text) {
    for (size_t i = 0; p_text[i] != 0; i++) {
        if (p_at + i >= p_bytes.size() || p_bytes[p_at + i] != static_cast<unsigned char>(p_text[i])) {
            return false;
        }
    }
    return true;
}

bool read_png(const Bytes &p_bytes, ImageHeader &r_header) {
    // The signature takes 8 bytes and the chunk's length 4, which puts "IHDR" at 12, the width at
    // 16 and the height at 20; 24 bytes hold them all.
    if (p_bytes.size() < 24 || !starts_with(p_bytes, 0, "\x89PNG\r\n\x1a\n") || !starts_with(p_bytes, 12, "IHDR")) {
        return false;
    }
    r_header.width = int32_t(big_endian(p_bytes, 16, 4));
    r_header.height = int32_t(big_endian(p_bytes, 20, 4));
    return true;
}

// The first start-of-frame segment gives the size; the segments before it are skipped by their lengths.
bool read_jpeg(const Bytes &p_bytes, ImageHeader &r_header) {
    if (p_bytes.size() < 4 || p_bytes[0] != 0xFF || p_bytes[1] != 0xD8) {
        return false;
    }
    size_t at = 2;
    // The furthest byte read below is at + 8, the last of a frame's width, so this bound covers
    // each access in the loop.
    while (at + 9 < p_bytes.size()) {
        if (p_bytes[at] != 0xFF) {
            return false;
        }
        const unsigned char marker = p_bytes[at + 1];
        // Any number of 0xFF fill bytes may stand before a marker; moving by one keeps the last of
        // them as the marker's prefix.
        if (marker == 0xFF) {
            at++;
            continue;
        }
        // C4, C8 and CC lie in the range of the frame markers but start no frame: C4 holds Huffman
        // tables and CC arithmetic coding settings.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker (2 bytes), segment length (2) and sample precision (1) come first, and the
            // height stands before the width.
            r_header.height = int32_t(big_endian(p_bytes, at + 5, 2));
            r_header.width = int32_t(big_endian(p_bytes, at + 7, 2));
            return true;
        }
        // The stored length counts its own two bytes but not the marker's two: a length of 16
        // moves on by 18.
        at += 2 + big_endian(p_bytes, at + 2, 2);
    }
    return false;
}

bool read_webp(const Bytes &p_bytes, ImageHeader &r_header) {
    if (p_bytes.size() < 30 || !starts_with(p_bytes, 0, "RIFF") || !starts_with(p_bytes, 8, "WEBP")) {
        return false;
    }
    if (starts_with(p_bytes, 12, "VP8 ")) {
        // The size is the low 14 bits of each field; the upper two are a scaling hint and must be
        // masked off.
        r_header.width = int32_t(little_endian(p_bytes, 26, 2) & 0x3FFF);
        r_header.height = int32_t(little_endian(p_bytes, 28, 2) & 0x3FFF);
        return true;
    }
    if (starts_with(p_bytes, 12, "VP8L")) {
        // Both sizes are packed as 14-bit values less one, after the signature byte at 20: a field
        // of 99 means 100 pixels.
        const uint32_t bits = little_endian(p_bytes, 21, 4);
        r_header.width = int32_t((bits & 0x3FFF) + 1);
        r_header.height = int32_t(((bits >> 14) & 0x3FFF) + 1);
        return true;
    }
    if (starts_with(p_bytes, 12, "VP8X")) {
        // The canvas size is two 24-bit values, also stored less one.
        r_header.width = int32_t(little_endian(p_bytes, 24, 3) + 1);
        r_header.height = int32_t(little_endian(p_bytes, 27, 3) + 1);
        return true;
    }
    return false;
}

// A length of the root element: a plain number or one in pixels; other units are not sizes the layer takes.
bool svg_length(const std::string &p_tag, const char *p_name, double &r_value) {
    // The name must follow white space or the start, so "stroke-width" is not taken for "width".
    // The closing quote must follow the number or "px", so "100%" and "10mm" do not match.
    const std::regex attribute(std::string(R"((?:^|\s))") + p_name + R"(\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])");
    std::smatch match;
    if (!std::regex_search(p_tag, match, attribute)) {
        return false;
    }
    r_value = std::stod(match.str(1));
    return true;
}

bool read_svg(const Bytes &p_bytes, double p_scale, ImageHeader &r_header) {
    const std::string text(p_bytes.begin(), p_bytes.end());
    const size_t start = text.find("<svg");
    // A missing "<svg" passes its npos on to end, so the one test below covers both a missing tag
    // and an unclosed one.
    const size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        return false;
    }
    const std::string tag = text.substr(start, end - start);
    double width = 0;
    double height = 0;
    // When either length is missing, both come from the view box, so the two never mix: width="50"
    // alone with viewBox="0 0 200 100" and a scale of 2 gives 400 x 200.
    if (!svg_length(tag, "width", width) || !svg_length(tag, "height", height)) {
        static const std::regex view_box(
            R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
        std::smatch match;
        if (!std::regex_search(tag, match, view_box)) {
            return false;
        }
        width = std::stod(match.str(1));
        height = std::stod(match.str(2));
    }
    // Rounding comes after scaling: 33 at a scale of 1.5 is 49.5 and becomes 50.
    r_header.width = int32_t(std::lround(width * p_scale));
    r_header.height = int32_t(std::lround(height * p_scale));
    return true;
}

// Text lines up to a blank one, then the resolution line: "-Y <height> +X <width>".
bool read_hdr(const Bytes &p_bytes, ImageHeader &r_header) {
    if (!starts_with(p_bytes, 0, "#?")) {
        return false;
    }
    // The two newlines are the end of the last header line and the blank line; the height is the
    // first number.
    static const std::regex resolution(R"(\n\n[-+]Y (\d+) [-+]X (\d+))");
    const std::string text(p_bytes.begin(), p_bytes.end());
    std::smatch match;
    if (!std::regex_search(text, match, resolution)) {
        return false;
    }
    r_header.height = std::stoi(match.str(1));
    r_header.width = std::stoi(match.str(2));
    return true;
}

} // namespace

bool ImageHeader::read(const std::string &p_file, double p_svg_scale, ImageHeader &r_header) {
    std::ifstream file(p_file, std::ios::binary);
    if (!file) {
        return false;
    }
    Bytes bytes(HEADER_BYTES);
    file.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size()));
    // A file shorter than the buffer is normal; cutting to the count read keeps the zero filling
    // out of the readers' size checks.
    bytes.resize(size_t(file.gcount()));
    // SVG comes last because it looks for its tag anywhere in the text, while the others first
    // check a signature at the start.
    return read_png(bytes, r_header) || read_jpeg(bytes, r_header) || read_webp(bytes, r_header) ||
           read_hdr(bytes, r_header) || read_svg(bytes, p_svg_scale, r_header);
}

} // namespace engine
