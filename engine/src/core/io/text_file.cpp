/*
 * Loads a whole file in one go after checking its kind and size, and hands over the text only when
 * every check has passed; on failure r_text is left untouched.
 */
#include "core/io/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

bool TextFile::read(const std::string &p_file, godot::String &r_text, godot::String &r_error) {
    std::error_code error;
    const bool is_file = std::filesystem::is_regular_file(p_file, error);
    if (!is_file) {
        r_error = "File not found.";
        return false;
    }
    if (std::filesystem::file_size(p_file, error) > MAX_SIZE || error) {
        r_error = "The file is too large to read.";
        return false;
    }
    std::ifstream stream(p_file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof()) {
        r_error = "The file cannot be read.";
        return false;
    }
    // The tokenizer's lookahead uses 0 to mean the end of the text, so a NUL is refused before
    // decoding.
    if (bytes.find('\0') != std::string::npos) {
        r_error = "The file holds a NUL byte: it is not text.";
        return false;
    }
    r_text = godot::String::utf8(bytes.c_str(), int64_t(bytes.size()));
    return true;
}

} // namespace engine
