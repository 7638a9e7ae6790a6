/*
 * Builds the run's report as a JSON document and puts it in a file. text() turns each game record
 * into an object, has RunTotals add up the same list, and joins both under one root, with small
 * helpers shaping the nested parts. A value that does not exist, such as the time of a key not
 * found, is written as null, so that the field is still there. write() passes the finished text to
 * TextFile.
 */
#include "report_writer.h"

#include "run_totals.h"
#include "text_file.h"

#include <nlohmann/json.hpp>

namespace host {

using nlohmann::json;

namespace {

// These words are values in the report, so changing one changes what its readers have to match.
const char *source_name(DamageSource::Kind kind) {
    switch (kind) {
    case DamageSource::Kind::Beam:
        return "beam";
    case DamageSource::Kind::Explosion:
        return "explosion";
    case DamageSource::Kind::Bumper:
        break;
    }
    return "spikes";
}

// An array in the order x, y, z. The floats are widened to double, so 0.1f is printed as
// 0.10000000149011612.
json vector_json(const godot::Vector3 &v) {
    return {v.x, v.y, v.z};
}

json game_json(const GameRecord &game) {
    json keys = json::array();
    // Keys not found are listed too, with null as their time. Times of keys and hits count from
    // the game's start: a key found at 75.5 in a game started at 60 gives 15.5. Adding started_at
    // gives the run's clock again.
    for (const KeyRecord &key : game.keys) {
        keys.push_back({{"position", vector_json(key.position)},
                        {"found_at", key.found_at ? json(*key.found_at - game.started_at) : json(nullptr)}});
    }
    json hits = json::array();
    for (const HitRecord &hit : game.hits) {
        hits.push_back({{"at", hit.at - game.started_at},
                        {"source", source_name(hit.source)},
                        {"car_position", vector_json(hit.car_position)}});
    }
    return {{"game", game.number},
            {"seed", game.seed},
            {"outcome", outcome_name(game.outcome)},
            {"keys_found", game.keys_found()},
            {"hits_taken", game.hits_taken()},
            {"enemies_spawned", {{"cars", game.cars_spawned}, {"drones", game.drones_spawned()}}},
            {"roof_turret_kills", game.roof_turret_kills},
            {"started_at", game.started_at},
            {"sim_seconds", game.sim_seconds()},
            {"frames", game.frames},
            {"wall_seconds", game.wall_seconds},
            {"objects_at_start", game.objects_at_start},
            {"nodes_at_start", game.nodes_at_start},
            {"end_position", game.end_position ? vector_json(*game.end_position) : json(nullptr)},
            {"keys", keys},
            {"hits", hits}};
}

// The interval entry is a fixed label, not taken from the rate: if the way low and high are worked
// out changes, this text must change with it.
json win_rate_json(const WinRate &rate) {
    return {{"exits_reached", rate.wins}, {"games", rate.games},
            {"rate", rate.rate},          {"low", rate.low},
            {"high", rate.high},          {"interval", "Wilson score, 95%"}};
}

// Games by count, the count as the key: {"0": 2, "3": 17}.
json distribution_json(const std::map<int, int> &counts) {
    // Starts as an object, so that no counts give {} and not null. The library sorts object keys
    // as text, so "10" comes out before "2" although the map is in number order.
    json result = json::object();
    for (const auto &[value, games] : counts) {
        result[std::to_string(value)] = games;
    }
    return result;
}

json slowest_json(const GameRecord &game) {
    return {{"game", game.number},
            {"seed", game.seed},
            {"wall_seconds", game.wall_seconds},
            {"sim_seconds", game.sim_seconds()}};
}

// The engine's objects and nodes as the first and the last game began.
json engine_counts(const std::vector<GameRecord> &games) {
    // front() and back() must not be called on an empty list. With a single game both are the same
    // record, and the two counts are equal.
    if (games.empty()) {
        return nullptr;
    }
    return {{"objects", {{"first_game", games.front().objects_at_start}, {"last_game", games.back().objects_at_start}}},
            {"nodes", {{"first_game", games.front().nodes_at_start}, {"last_game", games.back().nodes_at_start}}}};
}

} // namespace

std::string ReportWriter::text(const std::vector<GameRecord> &games, uint64_t seed, double wall_seconds) {
    json list = json::array();
    for (const GameRecord &game : games) {
        list.push_back(game_json(game));
    }
    const RunTotals totals = RunTotals::of(games);
    json outcomes = json::object();
    // Goes through the possible outcomes, not the games, so that the same names appear in each
    // report, however the games ended.
    for (const Outcome outcome : finished_outcomes()) {
        outcomes[outcome_name(outcome)] = totals.count(outcome);
    }
    // The seed and wall_seconds here are the caller's figures for the whole run; wall_seconds is
    // not the sum of the games' own. The entries are printed in alphabetical order, not in the
    // order written here.
    const json report = {{"seed", seed},
                         {"games_played", games.size()},
                         {"outcome", outcomes},
                         {"keys_found", totals.keys_found},
                         {"hits_taken", totals.hits_taken},
                         {"enemies_spawned", {{"cars", totals.cars_spawned}, {"drones", totals.drones_spawned}}},
                         {"roof_turret_kills", totals.roof_turret_kills},
                         {"sim_seconds", totals.sim_seconds},
                         {"frames", totals.frames},
                         {"wall_seconds", wall_seconds},
                         {"win_rate", win_rate_json(totals.win_rate())},
                         {"keys_found_distribution", distribution_json(totals.keys_distribution)},
                         {"hits_taken_distribution", distribution_json(totals.hits_distribution)},
                         {"slowest_game", totals.slowest != nullptr ? slowest_json(*totals.slowest) : json(nullptr)},
                         {"engine_counts", engine_counts(games)},
                         {"games", list}};
    // Indented by two spaces a level, with a line end after the last brace.
    return report.dump(2) + "\n";
}

bool ReportWriter::write(const std::string &path, const std::vector<GameRecord> &games, uint64_t seed,
                         double wall_seconds, std::string &error) {
    if (!TextFile::replace(path, text(games, seed, wall_seconds))) {
        error = "cannot write the report " + path;
        return false;
    }
    return true;
}

} // namespace host
