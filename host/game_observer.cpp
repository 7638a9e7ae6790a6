/*
 * Builds one GameRecord a game from the world views it is handed frame by frame. observe opens a
 * record when a level with a car appears, lets follow add what each frame shows, and returns the
 * record once the level is gone or another has replaced it. Events are found by comparing ids with
 * those kept from earlier frames: a new id is a spawn, a shot or a hit, and a missing one a key
 * found or an enemy destroyed. The outcome is likewise inferred, from the car's last known place
 * and the keys.
 */
#include "game_observer.h"

#include "flat.h"
#include "world_reach.h"

#include <algorithm>

namespace host {

using godot::Vector2;

namespace {

constexpr double SAMPLE_SECONDS = 0.1;
// The car is seen a frame or two behind the trigger that ends the game.
constexpr float EXIT_MARGIN = 1.5f;
// Widens the exit by the way the car covers in this time, on top of the fixed margin.
constexpr float EXIT_MARGIN_SECONDS = 0.1f;
constexpr int KEYS_TO_FIND = 3;
// How near a roof beam's line an enemy's origin lies when the beam touches it: an enemy car's hit box reaches 2.3 m
// from its origin.
constexpr float ROOF_BEAM_REACH = 2.5f;

// All sources share one list of shapes, and each owns a run of it: first_shape 4 with shape_count
// 2 means shapes 4 and 5. A source without shapes touches nothing.
bool touches(const std::vector<Solid> &car, const WorldView &view, const DamageSource &source) {
    for (const Solid &a : car) {
        for (size_t i = source.first_shape; i < source.first_shape + source.shape_count; i++) {
            if (a.touches(view.damage_shapes[i])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<GameRecord> GameObserver::observe(const WorldView &view, const LevelLayout &layout, double now) {
    const bool on_level = view.screen == WorldView::Screen::Level;
    // The ending frame is not followed, so car_in_exit and the keys still describe the frame
    // before. Keys that vanish together with the level are therefore not taken as found.
    if (active && (!on_level || view.level_id != record.layout.level_id)) {
        const bool escaped = car_in_exit && record.keys_found() == KEYS_TO_FIND;
        // finish returns a copy, which must be made before start wipes the record for the next
        // game.
        GameRecord ended = finish(escaped ? Outcome::ExitReached : Outcome::CarDestroyed, now);
        // One level may follow another with no screen between them; the new game then starts in
        // this call and is followed from the next one on.
        if (on_level && view.has_car) {
            start(layout, now);
        }
        return ended;
    }
    if (!active && on_level && view.has_car) {
        start(layout, now);
    }
    if (active) {
        follow(view, layout, now);
    }
    return std::nullopt;
}

void GameObserver::set_engine_counts(int objects, int nodes) {
    // Written into the current record, so this has to come after the game has started: start
    // replaces the record and would drop the counts.
    record.objects_at_start = objects;
    record.nodes_at_start = nodes;
}

GameRecord GameObserver::stop(Outcome outcome, double now) {
    return finish(outcome, now);
}

// Clears everything known about the last game, since its ids and places mean nothing in the next.
// Only the seed and the running count of games carry over; the first game gets number 1.
void GameObserver::start(const LevelLayout &layout, double now) {
    active = true;
    record = GameRecord();
    record.number = ++games;
    record.seed = seed;
    record.started_at = now;
    record.layout = layout;
    wall_start = std::chrono::steady_clock::now();
    touching.clear();
    enemy_cars.clear();
    seen_beams.clear();
    seen_bursts.clear();
    under_roof_fire.clear();
    car_in_exit = false;
    // Makes the first followed frame a sample.
    next_sample = now;
}

GameRecord GameObserver::finish(Outcome outcome, double now) {
    active = false;
    record.outcome = outcome;
    record.ended_at = now;
    record.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return record;
}

void GameObserver::follow(const WorldView &view, const LevelLayout &layout, double now) {
    record.frames++;
    const bool sample = now >= next_sample;
    if (sample) {
        // Counted from this frame and not from the missed time, so a slow frame is not followed by
        // a burst of samples. With frames 0.04 s apart, samples fall at 0, 0.12 and 0.24.
        next_sample = now + SAMPLE_SECONDS;
    }
    if (view.has_car) {
        if (in_world(view.car.position)) {
            record.end_position = view.car.position;
        }
        // Without a car in view this keeps its last value, so a car that vanishes just before its
        // level does can still count as having reached the exit.
        car_in_exit = in_exit(view.car, layout);
        if (sample && in_world(view.car.position)) {
            record.car_path.push_back(flat(view.car.position));
        }
        count_hits(view, now);
    }
    follow_keys(view, now);
    follow_enemies(view, sample);
    follow_hazards(view, now);
    count_roof_kills(view);
}

// A key that leaves while its level is still up was taken by the car.
void GameObserver::follow_keys(const WorldView &view, double now) {
    for (KeyRecord &key : record.keys) {
        const bool present =
            std::any_of(view.keys.begin(), view.keys.end(), [&](const Thing &thing) { return thing.id == key.id; });
        // The time is set once, in the first frame without the key, and later frames leave it
        // alone.
        if (!present && !key.found_at) {
            key.found_at = now;
        }
    }
    for (const Thing &thing : view.keys) {
        const bool known = std::any_of(record.keys.begin(), record.keys.end(),
                                       [&](const KeyRecord &key) { return key.id == thing.id; });
        if (!known) {
            record.keys.push_back(KeyRecord{thing.id, thing.position, now, std::nullopt});
        }
    }
}

void GameObserver::follow_enemies(const WorldView &view, bool sample) {
    for (const Thing &car : view.enemy_cars) {
        // insert reports true only for an id not seen before, so a car in view for many frames
        // counts once.
        if (enemy_cars.insert(car.id).second) {
            record.cars_spawned++;
        }
    }
    for (const DroneView &drone : view.drones) {
        std::vector<Vector2> &path = record.drone_paths[drone.id];
        // A drone's first position is taken even between samples, so that a short-lived one still
        // has a path.
        if (sample || path.empty()) {
            path.push_back(flat(drone.position));
        }
    }
}

void GameObserver::follow_hazards(const WorldView &view, double now) {
    for (const BeamView &beam : view.beams) {
        // The beam's ends are recorded as first seen; later frames of the same beam add nothing.
        if (seen_beams.insert(beam.id).second) {
            record.beams.push_back(BeamRecord{beam.from, beam.to, now});
        }
    }
    for (const Thing &burst : view.explosions) {
        if (seen_bursts.insert(burst.id).second) {
            record.explosions.push_back(BurstRecord{burst.position, now});
        }
    }
}

// An enemy that a roof beam reached and that is gone the next frame was destroyed by it: a beam hurts what its
// capsule touches, and the capsule runs on past the point the turret's ray hit.
void GameObserver::count_roof_kills(const WorldView &view) {
    // Cars and drones are joined in one list, as only the id and position matter here.
    std::vector<Thing> enemies(view.enemy_cars.begin(), view.enemy_cars.end());
    enemies.insert(enemies.end(), view.drones.begin(), view.drones.end());
    // The ids from the last frame are judged before the set is refilled from this one; the other
    // way round, no enemy would ever be missing.
    for (const uint64_t id : under_roof_fire) {
        const bool present =
            std::any_of(enemies.begin(), enemies.end(), [&](const Thing &enemy) { return enemy.id == id; });
        // Adds 1 for an enemy that is gone and 0 for one still there.
        record.roof_turret_kills += !present;
    }
    under_roof_fire.clear();
    for (const Thing &enemy : enemies) {
        const bool reached = std::any_of(view.roof_beams.begin(), view.roof_beams.end(), [&](const BeamView &beam) {
            return distance_point_segment(enemy.position, beam.from, beam.to) < ROOF_BEAM_REACH;
        });
        if (reached) {
            under_roof_fire.insert(enemy.id);
        }
    }
}

// One hit each time a source starts to touch the car, as its area reports the car entering.
void GameObserver::count_hits(const WorldView &view, double now) {
    // Holds the sources touching now and then replaces the old set, so a source that lets go is
    // forgotten and can hit again. Contact in frames 1, 2 and 4 but not in 3 makes two hits.
    std::unordered_set<uint64_t> still;
    for (const DamageSource &source : view.damage_sources) {
        if (!touches(view.car.shapes, view, source)) {
            continue;
        }
        still.insert(source.id);
        if (touching.count(source.id) == 0) {
            record.hits.push_back(HitRecord{now, source.kind, view.car.position});
        }
    }
    touching = std::move(still);
}

bool GameObserver::in_exit(const CarView &car, const LevelLayout &layout) const {
    if (!layout.has_exit) {
        return false;
    }
    // The margin grows with speed: at 20 units a second it is 1.5 + 20 * 0.1 = 3.5. It is measured
    // to the origins of the car's shapes, not to their surfaces, and one origin within it is
    // enough.
    const float margin = EXIT_MARGIN + car.velocity.length() * EXIT_MARGIN_SECONDS;
    return std::any_of(car.shapes.begin(), car.shapes.end(),
                       [&](const Solid &shape) { return layout.exit.distance_to(shape.transform.origin) <= margin; });
}

} // namespace host
