#pragma once

#include <godot_cpp/variant/string.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// The folder that res:// names, and the checks that keep every path the readers follow inside it.
class ProjectFolder {
public:
    // An empty root means there is no project: no res:// file can be read.
    static void set_root(const std::string &p_root);
    static const std::string &root();

    // p_path as a normalised res:// path; a relative path is taken from res://. False, with r_error naming the
    // path, when it is absolute, uses another scheme (user:// included) or climbs out with "..".
    static bool localize(const godot::String &p_path, godot::String &r_res_path, godot::String &r_error);
    // The file a res:// path names inside the root. False when there is no root, or the file, followed through
    // its links, lies outside it.
    static bool to_file(const godot::String &p_path, std::string &r_file, godot::String &r_error);
    // Whether a res:// path names a regular file inside the root.
    static bool is_file(const godot::String &p_path);
    // The res:// path of a file of the machine's file system that lies inside the root.
    static bool from_file(const std::string &p_file, godot::String &r_res_path, godot::String &r_error);

    // The regular files under p_folder that p_wanted picks, sorted, at most p_limit of them. Hidden files and
    // folders are skipped: the engine's own folder (.godot) and the others hold no project files.
    static std::vector<std::string> find_files(const std::string &p_folder,
                                               const std::function<bool(const std::filesystem::path &)> &p_wanted,
                                               size_t p_limit = std::numeric_limits<size_t>::max());
};

} // namespace engine
