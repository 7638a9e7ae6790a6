#pragma once

#include "game_record.h"

#include <string>
#include <vector>

namespace host {

// The run from above as SVG, one panel per game, five to a row: the level's static shapes, spawn points, turrets and
// their sight, the exit, the keys and when they were found, the car's and the drones' paths, beams and bursts, and a
// legend.
struct MapWriter {
    static std::string text(const std::vector<GameRecord> &games);
    // False, with the reason, when the file cannot be written.
    static bool write(const std::string &path, const std::vector<GameRecord> &games, std::string &error);
};

} // namespace host
