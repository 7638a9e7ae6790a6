#pragma once

#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace host {

// How a game ended.
enum class Outcome { Playing, ExitReached, CarDestroyed, TimeLimit };

const char *outcome_name(Outcome outcome);

struct KeyRecord {
    uint64_t id = 0;
    godot::Vector3 position;
    double seen_at = 0.0;
    std::optional<double> found_at;
};

struct BeamRecord {
    godot::Vector3 from;
    godot::Vector3 to;
    double at = 0.0;
};

struct BurstRecord {
    godot::Vector3 position;
    double at = 0.0;
};

struct HitRecord {
    double at = 0.0;
    DamageSource::Kind source = DamageSource::Kind::Beam;
};

// What was seen of one game, from the level appearing to its end.
struct GameRecord {
    int number = 0;
    uint64_t seed = 0;
    double started_at = 0.0;
    double ended_at = 0.0;
    uint64_t frames = 0;
    double wall_seconds = 0.0;
    Outcome outcome = Outcome::Playing;
    LevelLayout layout;
    std::vector<KeyRecord> keys;
    std::vector<godot::Vector2> car_path;
    // Each drone's flight, by its id.
    std::map<uint64_t, std::vector<godot::Vector2>> drone_paths;
    int cars_spawned = 0;
    std::vector<BeamRecord> beams;
    std::vector<BurstRecord> explosions;
    std::vector<HitRecord> hits;
    // Enemy cars and drones that went while a beam of the car's roof turret reached them.
    int roof_turret_kills = 0;

    int keys_found() const;
    int drones_spawned() const { return int(drone_paths.size()); }
    // The hits seen; a car destroyed took its fifth at least, seen or not.
    int hits_taken() const;
    double sim_seconds() const { return ended_at - started_at; }
};

} // namespace host
