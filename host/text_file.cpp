/*
 * Reads a file whole into a string, and replaces one through a temporary neighbour that is renamed
 * over it only once fully written.
 */
#include "text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace fs = std::filesystem;

namespace {

bool write_whole(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a disk that fills up only now still shows in
    // fail().
    out.close();
    return !out.fail();
}

} // namespace

bool TextFile::read(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    // Asks the input, not content: copying an empty file sets the fail bit on content alone, so it
    // still reads as success.
    return bool(in);
}

bool TextFile::replace(const std::string &path, const std::string &text) {
    const std::string temporary = path + ".writing";
    std::error_code error;
    bool written = write_whole(temporary, text);
    const fs::file_status existing = fs::status(path, error);
    if (written && fs::is_regular_file(existing)) {
        fs::permissions(temporary, existing.permissions(), error);
    }
    if (written) {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temporary, error);
    }
    return written;
}

} // namespace host
