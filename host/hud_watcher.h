#pragma once

#include <string>
#include <vector>

namespace host {

// The HUD's log grows at the top: the lines above what it showed last are the new ones.
class HudWatcher {
public:
    // The lines new since the last text, oldest first.
    std::vector<std::string> new_lines(const std::string &text);

private:
    std::string last;
};

} // namespace host
