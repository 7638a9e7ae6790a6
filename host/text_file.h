#pragma once

#include <string>

namespace host {

// Whole files read and written as they are, byte for byte.
struct TextFile {
    static bool read(const std::string &path, std::string &text);
    // Written to a file beside it, then renamed over it: a failed write (a full disk) leaves the file as it was and
    // nothing beside it. An existing file keeps its permissions.
    static bool replace(const std::string &path, const std::string &text);
};

} // namespace host
