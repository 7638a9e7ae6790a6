/*
 * Collects a run in memory for its replay: snapshots of the world and a list of timed events.
 * During the run, frame() turns a view into a sample when one is due and event() appends a line.
 * Once a game is over, game_ended() adds the events held in its record, whose times are already
 * past, and a closing sample. The stored list is therefore not in time order, and events() hands
 * out a sorted copy.
 */
#include "replay_recorder.h"

#include "flat.h"
#include "world_reach.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

const char *source_text(DamageSource::Kind kind) {
    switch (kind) {
    case DamageSource::Kind::Beam:
        return "a beam";
    case DamageSource::Kind::Explosion:
        return "a burst";
    case DamageSource::Kind::Bumper:
        break;
    }
    return "an enemy car's spikes";
}

} // namespace

void ReplayRecorder::event(double at, const std::string &kind, const std::string &text) {
    events_.push_back(ReplayEvent{at, kind, text});
}

void ReplayRecorder::frame(double now, const WorldView &view) {
    if (now < next_sample) {
        return;
    }
    // Counted from this frame, not from the moment that was due: a sample taken at 0.03 makes the
    // next one due at 0.08, and a frame at 0.09 then moves it on to 0.14.
    next_sample = now + INTERVAL;
    ReplaySample sample;
    sample.at = now;
    // Only a level is drawn: a menu's or an end screen's car is not on the replay's stage.
    if (view.screen == WorldView::Screen::Level && view.has_car && in_world(view.car.position)) {
        sample.has_car = true;
        sample.car = flat(view.car.position);
        sample.forward = flat(view.car.forward);
    }
    for (const Thing &enemy : view.enemy_cars) {
        sample.enemy_cars.push_back(flat(enemy.position));
    }
    for (const DroneView &drone : view.drones) {
        sample.drones.push_back(flat(drone.position));
        // Pushed together with the position, so that one index means the same drone in both lists.
        sample.dropping.push_back(drone.dropping);
    }
    for (const BeamView &beam : view.beams) {
        sample.beams.push_back(flat(beam.from));
        sample.beams.push_back(flat(beam.to));
    }
    for (const Thing &burst : view.explosions) {
        sample.bursts.push_back(flat(burst.position));
    }
    samples_.push_back(std::move(sample));
}

void ReplayRecorder::game_ended(const GameRecord &game) {
    const std::string name = "game " + std::to_string(game.number);
    event(game.started_at, "game", name + " starts (seed " + std::to_string(game.seed) + ")");
    for (const KeyRecord &key : game.keys) {
        if (key.found_at) {
            event(*key.found_at, "key", name + ": a key found");
        }
    }
    for (const HitRecord &hit : game.hits) {
        event(hit.at, "hit", name + ": hit by " + source_text(hit.source));
    }
    char text[128];
    std::snprintf(text, sizeof(text), "%s ends: %s after %.2f s", name.c_str(), outcome_name(game.outcome),
                  game.sim_seconds());
    event(game.ended_at, "end", text);
    // The last place the car was seen, at the game's last moment.
    if (game.end_position && !samples_.empty() && samples_.back().has_car) {
        // Only the time and the car's position change: heading, enemies and the rest stay as last
        // sampled.
        ReplaySample last = samples_.back();
        last.at = game.ended_at;
        last.car = flat(*game.end_position);
        samples_.push_back(std::move(last));
    }
}

std::vector<ReplayEvent> ReplayRecorder::events() const {
    std::vector<ReplayEvent> sorted = events_;
    // Stable, so that events of the same time keep their logged order: a hit at a game's last
    // moment stays ahead of its end line.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ReplayEvent &a, const ReplayEvent &b) { return a.at < b.at; });
    return sorted;
}

} // namespace host
