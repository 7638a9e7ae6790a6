#include "game_runner.h"

#include "autopilot.h"
#include "engine_session.h"
#include "game_observer.h"
#include "hud_watcher.h"
#include "perception.h"
#include "project_locator.h"
#include "screen_announcer.h"

#include <godot_cpp/classes/window.hpp>

#include <chrono>
#include <optional>

namespace host {

namespace {

void relay_log(EngineSession &session, Console &console) {
    for (const engine::LogLine &line : session.take_log()) {
        console.engine_line(line);
    }
}

// Time spent where no game is being played, the no-autopilot run's included, as a game that ran out of time.
GameRecord waited_out(int number, uint64_t seed, const LevelLayout &layout, double since, double now) {
    GameRecord record;
    record.number = number;
    record.seed = seed;
    record.layout = layout;
    record.started_at = since;
    record.ended_at = now;
    record.outcome = Outcome::TimeLimit;
    return record;
}

} // namespace

GameRunner::GameRunner(const HostOptions &options, Console &console) : options(options), console(console) {}

bool GameRunner::run(std::string &error) {
    if (!is_project_folder(options.project_dir)) {
        error = "no project at " + options.project_dir + " (it has no project.godot)";
        return false;
    }
    engine::RuntimeOptions runtime_options;
    runtime_options.project_root = options.project_dir;
    runtime_options.seed = options.seed;
    EngineSession session(runtime_options);
    if (!session.open_project(error) || !session.load_extension(options.library, error) ||
        !session.start_main_scene(error)) {
        return false;
    }
    relay_log(session, console);
    const auto wall_start = std::chrono::steady_clock::now();
    engine::Runtime &runtime = session.runtime();
    Perception perception;
    WorldView view;
    HudWatcher hud;
    ScreenAnnouncer screens;
    GameObserver observer;
    observer.set_seed(options.seed);
    std::optional<Autopilot> autopilot;
    if (options.autopilot) {
        autopilot.emplace(runtime);
    }
    double waiting_since = session.sim_seconds();
    while (!runtime.quit_requested()) {
        runtime.iterate(1);
        const double now = session.sim_seconds();
        relay_log(session, console);
        perception.look(*runtime.root(), view);
        for (const std::string &line : hud.new_lines(view.hud_text)) {
            console.hud_line(now, line);
        }
        if (std::optional<std::string> screen = screens.changed(view)) {
            console.timed_line(now, *screen);
        }
        if (std::optional<GameRecord> ended = observer.observe(view, perception.layout(), now)) {
            games_.push_back(*ended);
            waiting_since = now;
        }
        const int finished = int(games_.size());
        if (observer.playing() && now - observer.current().started_at >= options.seconds) {
            games_.push_back(observer.stop(Outcome::TimeLimit, now));
            break;
        }
        if (!observer.playing() && finished >= options.games && view.screen == WorldView::Screen::Menu) {
            back_at_menu_ = true;
            break;
        }
        if (!observer.playing() && now - waiting_since >= options.seconds) {
            games_.push_back(waited_out(finished + 1, options.seed, perception.layout(), waiting_since, now));
            break;
        }
        if (autopilot) {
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
    sim_seconds_ = session.sim_seconds();
    wall_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return true;
}

} // namespace host
