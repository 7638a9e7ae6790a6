#include "check_command.h"

#include "engine_session.h"
#include "project_locator.h"

#include <cstdio>
#include <map>
#include <regex>

namespace host {

namespace {

// "path:line: text" becomes "path:line: warning: text"; a text with no location gets the mark in front.
std::string warning_text(const std::string &text) {
    static const std::regex location(R"(^(\S+:\d+: ))");
    std::smatch match;
    if (std::regex_search(text, match, location)) {
        return match.str(1) + "warning: " + match.suffix().str();
    }
    return "warning: " + text;
}

struct Totals {
    int files = 0;
    int errors = 0;
    int warnings = 0;
    bool ok = true;
};

// One runtime per project: res:// names a file of one project only.
bool check_project(const std::string &root, const std::vector<std::string> &paths, const std::string &library,
                   Totals &totals) {
    engine::RuntimeOptions runtime_options;
    runtime_options.project_root = root;
    EngineSession session(runtime_options);
    std::string error;
    // The extension's classes are known to the editor that writes these files. A project whose own .gdextension
    // does not load is checked without it: that file is among those reported.
    if (!session.load_extension(library, error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        if (!library.empty()) {
            return false;
        }
        totals.ok = false;
    }
    const engine::CheckReport report = session.runtime().check_files(paths);
    for (const engine::FileProblem &problem : report.problems) {
        const bool is_error = problem.kind == engine::FileProblem::Kind::Error;
        std::printf("%s\n", is_error ? problem.text.c_str() : warning_text(problem.text).c_str());
        (is_error ? totals.errors : totals.warnings)++;
    }
    totals.files += report.files;
    totals.ok = totals.ok && report.ok;
    return true;
}

} // namespace

int run_check(const HostOptions &options) {
    std::map<std::string, std::vector<std::string>> paths_by_project;
    for (const std::string &path : options.paths) {
        paths_by_project[project_root_of(path, options.project_dir)].push_back(path);
    }
    Totals totals;
    for (const auto &[root, paths] : paths_by_project) {
        if (!check_project(root, paths, options.library, totals)) {
            return 1;
        }
    }
    std::printf("checked %d files: %d errors, %d warnings\n", totals.files, totals.errors, totals.warnings);
    return totals.ok ? 0 : 1;
}

} // namespace host
