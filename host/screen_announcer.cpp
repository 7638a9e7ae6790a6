/*
 * Compares each view with the last one it was given and returns a line only when something worth
 * telling has changed. The remembered screen, level id and door state make the calls depend on
 * their order, while describing a view needs no memory.
 */
#include "screen_announcer.h"

#include <algorithm>
#include <vector>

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

// As a player reads a screen: top to bottom, then left to right.
bool reads_before(const ButtonView &p_a, const ButtonView &p_b) {
    const godot::Vector2 a = p_a.rect.position;
    const godot::Vector2 b = p_b.rect.position;
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

} // namespace

std::optional<std::string> ScreenAnnouncer::changed(const WorldView &view) {
    // The level id counts too: going from one level straight to another is a new screen.
    if (view.screen == screen && view.level_id == level_id) {
        const bool opened = view.door_open && !door_open;
        door_open = view.door_open;
        return opened ? std::optional<std::string>("the exit door opens") : std::nullopt;
    }
    // A door already open on a new screen is noted without a line of its own.
    door_open = view.door_open;
    screen = view.screen;
    level_id = view.level_id;
    return "screen: " + describe(view);
}

std::string ScreenAnnouncer::describe(const WorldView &view) {
    std::string line = name_of(view.screen);
    std::vector<ButtonView> buttons = view.buttons;
    // Sorts a copy; buttons at the same position keep their given order.
    std::stable_sort(buttons.begin(), buttons.end(), reads_before);
    for (size_t i = 0; i < buttons.size(); i++) {
        line += (i == 0 ? " [" : " | ") + buttons[i].text + (i + 1 == buttons.size() ? "]" : "");
    }
    return line;
}

} // namespace host
