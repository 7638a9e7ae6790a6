/*
 * Finds what was added at the top of the HUD's log by comparing each text with the one kept from
 * the call before.
 */
#include "hud_watcher.h"

#include <algorithm>
#include <sstream>

namespace host {

std::vector<std::string> HudWatcher::new_lines(const std::string &text) {
    if (text == last) {
        return {};
    }
    // Going from "b\na" to "c\nb\na", the old text is the tail, so "c\n" is what was added.
    const bool grew = text.size() > last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
    // A HUD that started over shows only new lines.
    const std::string added = grew ? text.substr(0, text.size() - last.size()) : text;
    last = text;
    std::vector<std::string> lines;
    std::istringstream stream(added);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace host
