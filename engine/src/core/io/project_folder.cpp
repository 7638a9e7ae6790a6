#include "core/io/project_folder.h"

#include "core/string/string_split.h"

#include <algorithm>

namespace engine {

using godot::String;

namespace {

const char *const RES_PREFIX = "res://";

std::string &root_folder() {
    static std::string folder;
    return folder;
}

// The copy is made before the temporary UTF-8 buffer goes away. It ends at the first NUL, which is
// one reason localize refuses paths that hold one.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Splits at '/', dropping empty and "." parts and resolving ".."; false when ".." leaves the start.
bool normalise(const String &p_relative, std::vector<String> &r_parts) {
    // "a/../b" ends as the one part "b", while "a/../../b" fails at the second "..", when no part
    // is left to drop.
    for (const String &part : split(p_relative, "/", false)) {
        if (part == "..") {
            if (r_parts.empty()) {
                return false;
            }
            r_parts.pop_back();
        } else if (part != ".") {
            r_parts.push_back(part);
        }
    }
    return true;
}

bool has_scheme(const String &p_path) {
    const int64_t scheme_end = p_path.find("://");
    return scheme_end > 0 && p_path.substr(0, scheme_end).find("/") < 0;
}

// Compares whole path parts, so "/proj2/a" is not inside "/proj", as a plain text prefix test
// would have it. The folder counts as inside itself.
bool is_inside(const std::filesystem::path &p_path, const std::filesystem::path &p_folder) {
    auto folder_part = p_folder.begin();
    auto path_part = p_path.begin();
    for (; folder_part != p_folder.end(); ++folder_part, ++path_part) {
        if (folder_part->empty()) {
            continue;
        }
        if (path_part == p_path.end() || *path_part != *folder_part) {
            return false;
        }
    }
    return true;
}

bool is_hidden(const std::filesystem::path &p_path) {
    const std::string name = p_path.filename().string();
    return !name.empty() && name[0] == '.';
}

// Links are followed for as much of the path as exists and the rest is tidied as text, so a file
// that does not exist yet still gets a usable path. If that fails, the absolute path is tidied
// without following links.
std::filesystem::path canonical_or_lexical(const std::filesystem::path &p_path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(p_path, error);
    return error ? std::filesystem::absolute(p_path).lexically_normal() : canonical;
}

} // namespace

void ProjectFolder::set_root(const std::string &p_root) {
    // The root is stored with its links resolved because is_inside compares it with files resolved
    // the same way. An empty root stays empty, which is what the other methods test for.
    root_folder() = p_root.empty() ? std::string() : canonical_or_lexical(p_root).string();
}

const std::string &ProjectFolder::root() {
    return root_folder();
}

bool ProjectFolder::localize(const String &p_path, String &r_res_path, String &r_error) {
    String relative;
    if (p_path.find(String::chr(0)) >= 0) {
        r_error = "The path holds a NUL character.";
        return false;
    }
    if (p_path.begins_with(RES_PREFIX)) {
        relative = p_path.substr(String(RES_PREFIX).length());
        if (relative.begins_with("/")) {
            r_error = "'" + p_path + "' is an absolute path; res:// paths stay inside the project folder.";
            return false;
        }
    } else if (p_path.begins_with("user://")) {
        r_error = "'" + p_path + "': user:// paths are not supported.";
        return false;
    } else if (has_scheme(p_path)) {
        r_error = "'" + p_path + "': only res:// paths are read.";
        return false;
    } else if (p_path.begins_with("/")) {
        r_error = "'" + p_path + "' is an absolute path; res:// paths stay inside the project folder.";
        return false;
    } else {
        relative = p_path;
    }
    std::vector<String> parts;
    if (!normalise(relative, parts)) {
        r_error = "'" + p_path + "' climbs out of the project folder.";
        return false;
    }
    r_res_path = RES_PREFIX;
    for (size_t i = 0; i < parts.size(); i++) {
        r_res_path += (i == 0 ? "" : "/") + parts[i];
    }
    return true;
}

bool ProjectFolder::to_file(const String &p_path, std::string &r_file, String &r_error) {
    String res_path;
    // This runs before the root is tested, so a malformed path is reported as such even when there
    // is no project.
    if (!localize(p_path, res_path, r_error)) {
        return false;
    }
    if (root().empty()) {
        r_error = "Cannot read '" + res_path + "': no project folder is set.";
        return false;
    }
    const std::filesystem::path file =
        std::filesystem::path(root()) / text(res_path.substr(String(RES_PREFIX).length()));
    // A link inside the folder must not lead out of it.
    if (!is_inside(canonical_or_lexical(file), root())) {
        r_error = "'" + res_path + "' leads outside the project folder.";
        return false;
    }
    // The caller gets the joined path, not the resolved one; the resolved form serves only the
    // check above.
    r_file = file.string();
    return true;
}

bool ProjectFolder::is_file(const String &p_path) {
    std::string file;
    String error;
    std::error_code filesystem_error;
    // The reason for a refusal is dropped, and the error_code overload turns a file system failure
    // into false instead of an exception.
    return to_file(p_path, file, error) && std::filesystem::is_regular_file(file, filesystem_error);
}

bool ProjectFolder::from_file(const std::string &p_file, String &r_res_path, String &r_error) {
    if (root().empty()) {
        r_error = String::utf8(p_file.c_str()) + ": no project folder is set.";
        return false;
    }
    const std::filesystem::path file = canonical_or_lexical(p_file);
    if (!is_inside(file, root())) {
        r_error =
            String::utf8(p_file.c_str()) + ": not inside the project folder " + String::utf8(root().c_str()) + ".";
        return false;
    }
    r_res_path = String(RES_PREFIX) + String::utf8(file.lexically_relative(root()).generic_string().c_str());
    if (r_res_path == "res://.") {
        r_res_path = RES_PREFIX;
    }
    return true;
}

std::vector<std::string> ProjectFolder::find_files(const std::string &p_folder,
                                                   const std::function<bool(const std::filesystem::path &)> &p_wanted,
                                                   size_t p_limit) {
    std::vector<std::string> found;
    std::error_code error;
    auto entry = std::filesystem::recursive_directory_iterator(p_folder, error);
    // A failure to open p_folder or to step onward ends the walk without throwing, and what was
    // found so far is returned.
    for (; !error && entry != std::filesystem::recursive_directory_iterator() && found.size() < p_limit;
         entry.increment(error)) {
        if (is_hidden(entry->path())) {
            // For a hidden folder this keeps the walk from entering it, so p_wanted is never asked
            // about its contents. p_folder itself is not tested and may be hidden.
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file(error) && p_wanted(entry->path())) {
            found.push_back(entry->path().string());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The limit has
    // already been applied, in the order of the walk.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace engine
