/*
 * Plays the games one engine frame at a time. Each pass of the loop advances the engine, relays
 * its log and reads the scene into one view, which then goes to the HUD and screen watchers, the
 * observer, the replay, the watchdog and last the autopilot. A game ends either through the
 * observer or through the watchdog, and both ways lead to ended(), which keeps its record. The
 * totals are set after the loop, so a run that returns false leaves them at zero.
 */
#include "game_runner.h"

#include "autopilot.h"
#include "engine_session.h"
#include "game_observer.h"
#include "game_watchdog.h"
#include "hud_watcher.h"
#include "perception.h"
#include "project_locator.h"
#include "screen_announcer.h"

#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/object.hpp>

#include <chrono>
#include <cstdio>
#include <optional>

namespace host {

namespace {

// The range the editor offers for physics/common/physics_ticks_per_second.
constexpr int EDITOR_LOWEST_TICKS = 1;
constexpr int EDITOR_HIGHEST_TICKS = 1000;

// Prints the engine's new lines; gives the first error among them.
std::optional<std::string> relay_log(EngineSession &session, Console &console) {
    std::optional<std::string> error;
    for (const engine::LogLine &line : session.take_log()) {
        console.engine_line(line);
        if (line.kind == engine::LogLine::Kind::Error && !error) {
            error = line.text;
        }
    }
    return error;
}

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f s", seconds);
    return text;
}

} // namespace

GameRunner::GameRunner(const HostOptions &options, Console &console) : options(options), console(console) {}

void GameRunner::warn_of_tick_rate(int ticks_per_second) {
    if (ticks_per_second >= EDITOR_LOWEST_TICKS && ticks_per_second <= EDITOR_HIGHEST_TICKS) {
        return;
    }
    // The run goes on after the warning. At 60000 ticks the default budget of 300 * 60 * 10 =
    // 180000 frames is spent after 3 simulated seconds, long before the 300 a game may last.
    console.warning("physics/common/physics_ticks_per_second is " + std::to_string(ticks_per_second) +
                    ", outside the editor's range " + std::to_string(EDITOR_LOWEST_TICKS) + " to " +
                    std::to_string(EDITOR_HIGHEST_TICKS) + ": a simulated second takes " +
                    std::to_string(ticks_per_second) + " frames");
}

void GameRunner::ended(const GameRecord &game) {
    games_.push_back(game);
    if (replay_) {
        replay_->game_ended(game);
    }
    // With no map, replay or record file asked for, only the figures are needed later, so a run of
    // many games does not pile up shapes and paths. The stored copy is trimmed, not the caller's
    // record.
    if (options.map_file.empty() && options.replay_file.empty() && options.record_file.empty()) {
        games_.back().forget_geometry();
    }
}

void GameRunner::fall_short(const std::string &reason) {
    if (options.autopilot && int(games_.size()) < options.games) {
        shortfall_ = reason;
    }
}

bool GameRunner::run(std::string &error) {
    if (!is_project_folder(options.project_dir)) {
        error = no_project_at(options.project_dir);
        return false;
    }
    engine::RuntimeOptions runtime_options;
    runtime_options.project_root = options.project_dir;
    runtime_options.seed = options.seed;
    EngineSession session(runtime_options);
    // The steps depend on this order, and the first that fails keeps the later ones from being
    // tried.
    if (!session.open_project(error) || !session.load_extension(options.library, error) ||
        !session.start_main_scene(error)) {
        return false;
    }
    engine::Runtime &runtime = session.runtime();
    warn_of_tick_rate(runtime.physics_ticks_per_second());
    // The first error since a level was last on screen: with nothing on screen, the reason none came.
    std::optional<std::string> unseen_level_error = relay_log(session, console);
    const auto wall_start = std::chrono::steady_clock::now();
    Perception perception;
    WorldView view;
    HudWatcher hud;
    ScreenAnnouncer screens;
    GameObserver observer;
    observer.set_seed(options.seed);
    GameWatchdog watchdog(options.seconds, options.frame_budget());
    std::optional<Autopilot> autopilot;
    if (options.autopilot) {
        autopilot.emplace(runtime);
    }
    if (!options.replay_file.empty()) {
        replay_.emplace();
    }
    // The wait for a game is measured in simulated seconds and in frames; both start again
    // whenever a game ends.
    double waiting_since = session.sim_seconds();
    uint64_t waiting_frames = 0;
    // Between a game the host ended and the main scene started again.
    bool restarting = false;
    while (!runtime.quit_requested()) {
        runtime.iterate(1);
        const double now = session.sim_seconds();
        const std::optional<std::string> logged = relay_log(session, console);
        if (!unseen_level_error) {
            unseen_level_error = logged;
        }
        perception.look(*runtime.root(), view);
        // An error ends the run only while no screen is up. One logged in a frame that shows a
        // screen is dropped here at once, and one logged with nothing on screen returns false in
        // that same frame.
        if (view.screen != WorldView::Screen::None) {
            unseen_level_error.reset();
        } else if (unseen_level_error) {
            error = *unseen_level_error;
            return false;
        }
        for (const std::string &line : hud.new_lines(view.hud_text)) {
            console.hud_line(now, line);
            if (replay_) {
                replay_->event(now, "hud", "HUD: " + line);
            }
        }
        if (std::optional<std::string> screen = screens.changed(view)) {
            console.timed_line(now, *screen);
            if (replay_) {
                replay_->event(now, screen->rfind("screen:", 0) == 0 ? "screen" : "door", *screen);
            }
        }
        if (std::optional<GameRecord> game = observer.observe(view, perception.layout(), now)) {
            ended(*game);
            waiting_since = now;
            waiting_frames = 0;
        }
        if (replay_) {
            replay_->frame(now, view);
        }
        // The times are equal only in the pass in which the game began, so this runs once a game.
        // It must come before judge() below, which would otherwise measure the new game against
        // the last level's kill height.
        if (observer.playing() && observer.current().started_at == now) {
            watchdog.start(perception.layout(), now);
            observer.set_engine_counts(godot::ObjectDB::get_object_count(), runtime.tree()->get_node_count());
        }
        // Taken after the observer's game was added but before the watchdog can add one, so the
        // branch that cuts a game off asks games_ for its size again.
        const int finished = int(games_.size());
        // The old scene is given frames until it has closed, and only then is the new one started.
        // Meanwhile the watchdog, the wait limits and the autopilot are passed over: these frames
        // are not added to waiting_frames, though their simulated seconds do count from
        // waiting_since.
        if (restarting) {
            if (session.main_scene_closed()) {
                if (!session.start_main_scene(error)) {
                    return false;
                }
                restarting = false;
                // Overwrites any error held from before, so that only the new start can explain a
                // missing screen.
                unseen_level_error = relay_log(session, console);
            }
            continue;
        }
        if (observer.playing()) {
            if (const std::optional<Outcome> cut = watchdog.judge(view, observer.current(), now)) {
                ended(observer.stop(*cut, now));
                const bool more = int(games_.size()) < options.games;
                console.summary_line("game " + std::to_string(games_.back().number) + " ended by the host: " +
                                     watchdog.reason() + (more ? "; the game starts again from its main scene" : ""));
                if (!more) {
                    break;
                }
                // Nothing in the game leads on from a game the host ended: it starts again, as a player restarts it.
                if (autopilot) {
                    // One call with an empty view and level, as the autopilot is not called again
                    // until the main scene has been restarted.
                    autopilot->act(WorldView(), LevelLayout(), now);
                }
                session.close_main_scene();
                restarting = true;
                waiting_since = now;
                waiting_frames = 0;
                continue;
            }
        } else {
            waiting_frames++;
            // Enough games are not the end by themselves: the loop goes on until the menu shows,
            // and the limits below bound that wait too.
            if (finished >= options.games && view.screen == WorldView::Screen::Menu) {
                back_at_menu_ = true;
                break;
            }
            // With the defaults, 300 s at 60 ticks are 18000 frames, so the seconds run out first;
            // above 600 ticks a second the 180000 frames do. When all the games were played,
            // fall_short() records nothing.
            if (now - waiting_since >= options.seconds || waiting_frames >= options.frame_budget()) {
                fall_short("no game started in " + seconds_text(now - waiting_since) + " (" +
                           std::to_string(waiting_frames) + " frames)");
                break;
            }
        }
        if (autopilot) {
            // Set before act(), so that the choice on this very frame already knows whether
            // another game is wanted.
            autopilot->set_play_again(finished < options.games);
            autopilot->act(view, perception.layout(), now);
            if (autopilot->stuck()) {
                stuck_ = *autopilot->stuck();
                break;
            }
        }
        const bool playing = observer.playing();
        console.progress(Progress{now, playing ? observer.current().keys_found() : 0,
                                  playing ? observer.current().hits_taken() : 0, wall_start});
    }
    // A break can leave the loop in a frame that also asked to quit, so this is tested again and
    // then replaces an earlier shortfall. A game still being played at the quit is not in games_
    // and counts as missing.
    if (runtime.quit_requested()) {
        fall_short("the game quit at " + seconds_text(session.sim_seconds()));
    }
    // The counter goes back to zero with each game that ends, so it covers the whole run only when
    // none did.
    idle_frames_ = games_.empty() ? waiting_frames : 0;
    sim_seconds_ = session.sim_seconds();
    wall_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return true;
}

} // namespace host
