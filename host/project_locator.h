#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// The folder of the project a file or folder belongs to: the nearest folder, itself included, that holds a
// project.godot; the fallback when there is none.
std::string project_root_of(const std::string &path, const std::string &fallback);

// Whether the folder holds a project.godot.
bool is_project_folder(const std::string &folder);
// What to say of a folder that does not.
std::string no_project_at(const std::string &folder);

// The paths grouped by the project each belongs to. A folder that lies in no project is split into the projects
// it holds and its scene, resource and project files outside them, which go to the fallback.
std::map<std::string, std::vector<std::string>> paths_by_project(const std::vector<std::string> &paths,
                                                                 const std::string &fallback);

} // namespace host
