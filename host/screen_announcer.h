#pragma once

#include "world_view.h"

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Says what a player would remark on the screen: another screen coming up (the main menu, a level or the
// end screen, with the buttons it offers in their on-screen order) and the exit door opening.
class ScreenAnnouncer {
public:
    std::optional<std::string> changed(const WorldView &view);
    // The screen's name and the buttons it offers, as "main menu [Start | Controls]".
    static std::string describe(const WorldView &view);

private:
    WorldView::Screen screen = WorldView::Screen::None;
    uint64_t level_id = 0;
    bool door_open = false;
};

} // namespace host
