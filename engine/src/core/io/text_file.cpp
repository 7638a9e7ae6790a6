/*
 * Reads a whole file into memory, rejects what cannot be text and decodes the rest. The plain
 * reader hands its failure back as a message, while the resource variant first maps the project
 * path to a file, then calls the plain reader and reports the failure itself.
 */
#include "core/io/text_file.h"

#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/string/string_access.h"

#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

bool TextFile::read(const std::string &p_file, const godot::String &p_shown_path, godot::String &r_text,
                    godot::String &r_error) {
    std::error_code error;
    const bool is_file = std::filesystem::is_regular_file(p_file, error);
    if (!is_file) {
        r_error = "File not found.";
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(p_file, error);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MAX_SIZE || error) {
        r_error = "The file is too large to read.";
        return false;
    }
    // Read at its size in one piece, so the bytes are held once.
    std::string bytes(size_t(size), '\0');
    std::ifstream stream(p_file, std::ios::binary);
    stream.read(bytes.data(), std::streamsize(size));
    // A file that shrank after it was measured gives fewer bytes and is refused rather than padded
    // with zeros.
    if (stream.gcount() != std::streamsize(size)) {
        r_error = "The file cannot be read.";
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        r_error = "The file holds a NUL byte: it is not text.";
        return false;
    }
    const int64_t broken = StringAccess::decode_utf8(bytes.c_str(), int64_t(bytes.size()), r_text);
    if (broken >= 0 && !p_shown_path.is_empty()) {
        const int line = 1 + int(std::count(bytes.begin(), bytes.begin() + broken, '\n'));
        ReadDiagnostics::warning(p_shown_path, line,
                                 "The file is not valid UTF-8; the bytes that are not were read as U+FFFD.");
    }
    return true;
}

godot::Error TextFile::read_resource(const godot::String &p_path, godot::String &r_text) {
    std::string file;
    godot::String error;
    ERR_FAIL_COND_V_MSG(!ProjectFolder::to_file(p_path, file, error), godot::ERR_FILE_BAD_PATH,
                        "Cannot load resource: " + error);
    ERR_FAIL_COND_V_MSG(!read(file, p_path, r_text, error), godot::ERR_FILE_CANT_OPEN,
                        "Cannot load resource '" + p_path + "': " + error);
    return godot::OK;
}

} // namespace engine
