#include "screen_announcer.h"

namespace host {

namespace {

const char *name_of(WorldView::Screen screen) {
    switch (screen) {
    case WorldView::Screen::Menu:
        return "main menu";
    case WorldView::Screen::Level:
        return "level";
    case WorldView::Screen::EndScreen:
        return "end screen";
    case WorldView::Screen::None:
        break;
    }
    return "no screen";
}

} // namespace

std::optional<std::string> ScreenAnnouncer::changed(const WorldView &view) {
    if (view.screen == screen && view.level_id == level_id) {
        const bool opened = view.door_open && !door_open;
        door_open = view.door_open;
        return opened ? std::optional<std::string>("the exit door opens") : std::nullopt;
    }
    door_open = view.door_open;
    screen = view.screen;
    level_id = view.level_id;
    return "screen: " + describe(view);
}

std::string ScreenAnnouncer::describe(const WorldView &view) {
    std::string line = name_of(view.screen);
    for (size_t i = 0; i < view.buttons.size(); i++) {
        line += (i == 0 ? " [" : " | ") + view.buttons[i].text + (i + 1 == view.buttons.size() ? "]" : "");
    }
    return line;
}

} // namespace host
