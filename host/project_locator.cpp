#include "project_locator.h"

#include <filesystem>

namespace host {

namespace fs = std::filesystem;

bool is_project_folder(const std::string &folder) {
    std::error_code error;
    return fs::is_regular_file(fs::path(folder) / "project.godot", error);
}

std::string project_root_of(const std::string &path, const std::string &fallback) {
    std::error_code error;
    fs::path folder = fs::absolute(path, error);
    if (error) {
        return fallback;
    }
    if (!fs::is_directory(folder, error)) {
        folder = folder.parent_path();
    }
    for (; !folder.empty(); folder = folder.parent_path()) {
        if (is_project_folder(folder.string())) {
            return folder.string();
        }
        if (folder == folder.root_path()) {
            break;
        }
    }
    return fallback;
}

std::string no_project_at(const std::string &folder) {
    return "no project at " + folder + " (it has no project.godot)";
}

} // namespace host
