#include "report_writer.h"

#include "run_totals.h"
#include "text_file.h"

#include <nlohmann/json.hpp>

namespace host {

using nlohmann::json;

namespace {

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

json game_json(const GameRecord &game) {
    json keys = json::array();
    for (const KeyRecord &key : game.keys) {
        keys.push_back({{"position", {key.position.x, key.position.y, key.position.z}},
                        {"found_at", key.found_at ? json(*key.found_at - game.started_at) : json(nullptr)}});
    }
    json hits = json::array();
    for (const HitRecord &hit : game.hits) {
        hits.push_back({{"at", hit.at - game.started_at}, {"source", source_name(hit.source)}});
    }
    return {{"game", game.number},
            {"seed", game.seed},
            {"outcome", outcome_name(game.outcome)},
            {"keys_found", game.keys_found()},
            {"hits_taken", game.hits_taken()},
            {"enemies_spawned", {{"cars", game.cars_spawned}, {"drones", game.drones_spawned()}}},
            {"roof_turret_kills", game.roof_turret_kills},
            {"sim_seconds", game.sim_seconds()},
            {"frames", game.frames},
            {"wall_seconds", game.wall_seconds},
            {"keys", keys},
            {"hits", hits}};
}

} // namespace

std::string ReportWriter::text(const std::vector<GameRecord> &games, uint64_t seed, double wall_seconds) {
    json list = json::array();
    for (const GameRecord &game : games) {
        list.push_back(game_json(game));
    }
    const RunTotals totals = RunTotals::of(games);
    const json outcomes = {{outcome_name(Outcome::ExitReached), totals.exits_reached},
                           {outcome_name(Outcome::CarDestroyed), totals.cars_destroyed},
                           {outcome_name(Outcome::TimeLimit), totals.time_limits}};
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
                         {"games", list}};
    return report.dump(2) + "\n";
}

bool ReportWriter::write(const std::string &path, const std::vector<GameRecord> &games, uint64_t seed,
                         double wall_seconds, std::string &error) {
    if (!TextFile::write(path, text(games, seed, wall_seconds))) {
        error = "cannot write the report " + path;
        return false;
    }
    return true;
}

} // namespace host
