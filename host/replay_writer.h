#pragma once

#include "game_record.h"
#include "replay_recorder.h"

#include <string>
#include <vector>

namespace host {

// The replay as one self-contained page: the level as the map draws it, and the run played over it in time, with
// play, pause, a time slider and speeds, the HUD and the screens, and a timeline of events to jump to. It needs no
// network and no other file. A time in the address (page.html#t=12.5) opens the page paused there.
struct ReplayWriter {
    static std::string page(const std::vector<GameRecord> &games, const ReplayRecorder &recorder, double duration);
    // False, with the reason, when the file cannot be written.
    static bool write(const std::string &path, const std::vector<GameRecord> &games, const ReplayRecorder &recorder,
                      double duration, std::string &error);
};

} // namespace host
