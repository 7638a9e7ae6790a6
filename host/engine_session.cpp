#include "engine_session.h"

#include <algorithm>

namespace host {

EngineSession::EngineSession(engine::RuntimeOptions options) : runtime_(std::move(options)) {
    runtime_.set_echo(false);
}

bool EngineSession::open_project(std::string &error) {
    if (runtime_.load_project()) {
        return true;
    }
    error = first_error("the project did not load");
    return false;
}

bool EngineSession::load_extension(const std::string &library, std::string &error) {
    if (library.empty() ? runtime_.load_project_extensions() : runtime_.load_extension(library)) {
        return true;
    }
    error = first_error(library.empty() ? "the project's extensions did not load"
                                        : "the extension " + library + " did not load");
    return false;
}

bool EngineSession::start_main_scene(std::string &error) {
    if (runtime_.instance_main_scene() != nullptr) {
        return true;
    }
    error = first_error("the main scene did not start");
    return false;
}

double EngineSession::sim_seconds() const {
    return double(runtime_.ticks_usec()) / 1e6;
}

std::vector<engine::LogLine> EngineSession::take_log() {
    std::vector<engine::LogLine> lines = runtime_.log();
    runtime_.clear_log();
    return lines;
}

std::string EngineSession::first_error(const std::string &fallback) const {
    const std::vector<engine::LogLine> &log = runtime_.log();
    const auto error = std::find_if(
        log.begin(), log.end(), [](const engine::LogLine &line) { return line.kind == engine::LogLine::Kind::Error; });
    return error != log.end() ? error->text : fallback;
}

} // namespace host
