#pragma once

#include <engine/runtime.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One engine runtime for the host: the project, the extension and the main scene, with the engine's output
// collected instead of echoed, so the host prints it in its own form.
class EngineSession {
public:
    explicit EngineSession(engine::RuntimeOptions options);

    // Reads the project folder's project.godot. False with the engine's reason.
    bool open_project(std::string &error);
    // dlopen and the entry symbol; with no library, the ones the project's .gdextension files pick for the
    // runtime, as the engine picks its own. False with the engine's reason.
    bool load_extension(const std::string &library, std::string &error);
    // The project's main scene under the root. False with the engine's reason.
    bool start_main_scene(std::string &error);
    // The main scene leaves at the end of the next frame, as a game that is closed; then it can start again.
    void close_main_scene();
    bool main_scene_closed() const;

    engine::Runtime &runtime() { return runtime_; }
    double sim_seconds() const;
    // The engine's lines since the last call; the runtime's log is emptied.
    std::vector<engine::LogLine> take_log();

    // The first error since the last take_log, or the fallback.
    std::string first_error(const std::string &fallback) const;

private:
    engine::Runtime runtime_;
    uint64_t main_scene = 0;
};

} // namespace host
