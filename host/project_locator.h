#pragma once

#include <string>

namespace host {

// The folder of the project a file or folder belongs to: the nearest folder, itself included, that holds a
// project.godot; the fallback when there is none.
std::string project_root_of(const std::string &path, const std::string &fallback);

// Whether the folder holds a project.godot.
bool is_project_folder(const std::string &folder);
// What to say of a folder that does not.
std::string no_project_at(const std::string &folder);

} // namespace host
