#pragma once

#include "utils/game_mode.h"

#include <cstdint>

namespace godot {

// The rules of the playable level: count the keys the car collects, end with the end screen.
class KeyHuntGameMode : public GameMode {
    GDCLASS(KeyHuntGameMode, GameMode)

public:
    static constexpr int32_t KEYS_TO_FIND = 3;

    void collect_key();
    int32_t get_keys_found() const;
    // Needs no mode instance: the car ends the game whatever mode the root holds.
    static void end_game();
    // The active root's mode when it is a key hunt; null without a root, a mode, or with another kind.
    static Ref<KeyHuntGameMode> get_current();

protected:
    static void _bind_methods();

private:
    // Not a property, so a duplicated prototype starts every game at 0.
    int32_t keys_found = 0;
};

} // namespace godot
