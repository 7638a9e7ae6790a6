#include "check_command.h"

#include "engine_session.h"
#include "project_locator.h"

#include <cstdio>
#include <filesystem>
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

std::string counted(int count, const char *what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// "name" once, "name (3)" for more.
std::string with_count(const std::string &name, int count) {
    return count == 1 ? name : name + " (" + std::to_string(count) + ")";
}

template <class Items, class Text> std::string joined(const Items &items, Text text) {
    std::string result;
    for (const auto &item : items) {
        result += (result.empty() ? "" : ", ") + text(item);
    }
    return result;
}

template <class Map, class Describe> void print_section(const char *title, const Map &entries, Describe describe) {
    if (entries.empty()) {
        return;
    }
    std::printf("%s:\n", title);
    for (const auto &[name, value] : entries) {
        std::printf("  %s\n", describe(name, value).c_str());
    }
}

// By class and property, what the files use that the runtime keeps without playing, does not know, or could not
// load: how much of the project the headless run plays.
void print_summary(const engine::CheckSummary &summary) {
    using ClassUse = engine::CheckSummary::ClassUse;
    print_section("kept inert", summary.kept_inert, [](const std::string &name, const ClassUse &use) {
        const std::string properties =
            joined(use.properties, [](const auto &property) { return with_count(property.first, property.second); });
        if (use.simulated) {
            return name + " is simulated, but for " + properties;
        }
        const std::string line = name + ": " + counted(use.objects, "object");
        return properties.empty() ? line : line + "; " + properties;
    });
    print_section("scripts that do not run", summary.scripts,
                  [](const std::string &path, int users) { return path + ": used by " + counted(users, "object"); });
    print_section("models a placeholder node stands in for", summary.models,
                  [](const std::string &path, int instances) { return path + ": " + counted(instances, "instance"); });
    print_section("not known", summary.unknown_properties,
                  [](const std::string &property, int count) { return with_count(property, count); });
    print_section("classes not made", summary.unknown_classes,
                  [](const std::string &name, int count) { return with_count(name, count); });
    print_section(
        "did not load", summary.not_loaded, [](const std::string &path, const std::vector<std::string> &from) {
            return from.empty()
                       ? path
                       : path + ": referred to at " + joined(from, [](const std::string &place) { return place; });
        });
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
    print_summary(report.summary);
    totals.files += report.files;
    totals.ok = totals.ok && report.ok;
    return true;
}

} // namespace

int run_check(const HostOptions &options) {
    Totals totals;
    const auto groups = paths_by_project(options.paths, options.project_dir);
    for (const auto &[root, paths] : groups) {
        // res:// paths name a file of one project: with several, each project's lines come under its folder.
        if (groups.size() > 1) {
            std::printf("project %s:\n", std::filesystem::proximate(root).string().c_str());
        }
        if (!check_project(root, paths, options.library, totals)) {
            return 1;
        }
    }
    std::printf("checked %d files: %d errors, %d warnings\n", totals.files, totals.errors, totals.warnings);
    return totals.ok ? 0 : 1;
}

} // namespace host
