#pragma once

#include <string>

namespace host {

// Whole files read and written as they are, byte for byte.
struct TextFile {
    static bool read(const std::string &path, std::string &text);
    static bool write(const std::string &path, const std::string &text);
    // Through a file beside it, so that a failed write leaves the file as it was.
    static bool replace(const std::string &path, const std::string &text);
};

} // namespace host
