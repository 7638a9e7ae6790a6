#pragma once

#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace host {

// How a game ended: by the game itself (the exit, the car destroyed), or cut off by the host (the car lost below
// the level or out of the world, the car stuck, the simulated seconds or the frames spent).
enum class Outcome { Playing, ExitReached, CarDestroyed, CarLost, Stuck, TimeLimit, FrameLimit };

const char *outcome_name(Outcome outcome);
// Every outcome of a finished game, in the order summaries list them.
const std::vector<Outcome> &finished_outcomes();
// Whether the host ended the game: the level is still on screen, and nothing brings the menu back.
bool host_ended(Outcome outcome);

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
    // Where the car was.
    godot::Vector3 car_position;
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
    // Where the car was last seen in the world.
    std::optional<godot::Vector3> end_position;
    // The engine's objects and the tree's nodes as the game began: a long run that holds on to nothing keeps them
    // level from game to game.
    int objects_at_start = 0;
    int nodes_at_start = 0;

    // Drops what only a drawing of the game needs: the level's shapes, the paths, the beams and bursts. The figures
    // stay.
    void forget_geometry();

    int keys_found() const;
    int drones_spawned() const { return int(drone_paths.size()); }
    // The hits seen; a car destroyed took its fifth at least, seen or not.
    int hits_taken() const;
    double sim_seconds() const { return ended_at - started_at; }
};

} // namespace host
