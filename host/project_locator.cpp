/*
 * Sorts paths by the Godot project they belong to, climbing from each path to the nearest folder
 * with a project.godot and, for a folder outside any project, searching downwards instead. File
 * system errors are taken as error codes, so a folder that cannot be read counts as holding no
 * project.
 */
#include "project_locator.h"

#include <algorithm>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;

bool is_project_folder(const std::string &folder) {
    std::error_code error;
    return fs::is_regular_file(fs::path(folder) / "project.godot", error);
}

std::string project_root_of(const std::string &path, const std::string &fallback) {
    std::error_code error;
    // Made absolute first, because a relative path runs out of parents before the real root is
    // reached.
    fs::path folder = fs::absolute(path, error);
    if (error) {
        return fallback;
    }
    // A file starts from its folder, and so does a path that does not exist: /a/b/c.tscn tests
    // /a/b, then /a, then /.
    if (!fs::is_directory(folder, error)) {
        folder = folder.parent_path();
    }
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (is_project_folder(folder.string())) {
            return folder.string();
        }
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (folder == folder.root_path()) {
            break;
        }
    }
    return fallback;
}

namespace {

bool is_hidden(const fs::path &path) {
    return path.filename().string().rfind('.', 0) == 0;
}

bool is_project_file(const fs::path &file) {
    const std::string extension = file.extension().string();
    return file.filename() == "project.godot" || extension == ".tscn" || extension == ".tres" ||
           extension == ".gdextension";
}

// A folder in no project: each project below it whole, and the files outside them one by one.
void split_by_project(const fs::path &folder, const std::string &fallback,
                      std::map<std::string, std::vector<std::string>> &r_groups) {
    std::error_code error;
    // increment() reports through the error code where ++ would throw. An error ends the walk and
    // keeps what was found so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path &path = it->path();
        if (is_hidden(path)) {
            // Keeps the walk out of hidden folders; for a hidden file it changes nothing.
            it.disable_recursion_pending();
        } else if (it->is_directory(error) && is_project_folder(path.string())) {
            r_groups[path.string()].push_back(path.string());
            // The project is taken whole, so its files are not listed one by one and a project
            // nested inside it gets no group of its own.
            it.disable_recursion_pending();
        } else if (it->is_regular_file(error) && is_project_file(path)) {
            r_groups[fallback].push_back(path.string());
        }
    }
}

} // namespace

std::map<std::string, std::vector<std::string>> paths_by_project(const std::vector<std::string> &paths,
                                                                 const std::string &fallback) {
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string &path : paths) {
        // The empty fallback marks a path in no project, which keeps that case apart from a real
        // root.
        const std::string root = project_root_of(path, "");
        std::error_code error;
        if (root.empty() && fs::is_directory(path, error)) {
            split_by_project(path, fallback, groups);
        } else {
            groups[root.empty() ? fallback : root].push_back(path);
        }
    }
    for (auto &[root, group] : groups) {
        // Directories are walked in no specified order; sorting makes the groups repeatable.
        std::sort(group.begin(), group.end());
    }
    return groups;
}

std::string no_project_at(const std::string &folder) {
    return "no project at " + folder + " (it has no project.godot)";
}

} // namespace host
