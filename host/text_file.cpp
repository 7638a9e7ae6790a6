/*
 * Moves whole files to and from strings in binary mode, so newlines are not translated, and
 * reports failure as false.
 */
#include "text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

bool TextFile::read(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    // An empty file sets the failure flag on content, not on in, so it still counts as read.
    return bool(in);
}

bool TextFile::write(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings out write errors before the result is taken.
    return bool(out.flush());
}

bool TextFile::replace(const std::string &path, const std::string &text) {
    // Staying in the same folder lets the rename replace the file in one step.
    const std::string temporary = path + ".writing";
    if (!write(temporary, text)) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace host
