#include "main/file_check.h"

#include "core/config/project_settings_access.h"
#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/text_file.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

using godot::String;

namespace {

bool is_checked_file(const std::filesystem::path &p_file) {
    const std::string extension = p_file.extension().string();
    return p_file.filename() == "project.godot" || extension == ".tscn" || extension == ".tres";
}

// The named files, and the files to check under each named folder, sorted; hidden folders are skipped.
std::vector<std::string> files_to_check(const std::vector<std::string> &p_paths) {
    std::vector<std::string> files;
    for (const std::string &path : p_paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const std::vector<std::string> found = ProjectFolder::find_files(path, &is_checked_file);
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

void add_problem(CheckReport &r_report, bool p_is_error, const String &p_text) {
    r_report.problems.push_back(
        FileProblem{p_is_error ? FileProblem::Kind::Error : FileProblem::Kind::Warning, p_text.utf8().get_data()});
}

// Read into a throw-away store: a check changes no setting.
bool check_project_file(const std::string &p_file, const String &p_res_path, CheckReport &r_report) {
    String text;
    String error;
    if (!TextFile::read(p_file, p_res_path, text, error)) {
        add_problem(r_report, true, p_res_path + ": " + error);
        return false;
    }
    godot::ProjectSettings *settings = memnew(godot::ProjectSettings);
    const bool read = ProjectSettingsAccess::read(*settings, text, p_res_path);
    memdelete(settings);
    return read;
}

// A scene is also instantiated, without entering the tree, for what only making its nodes reports.
bool check_resource_file(const String &p_res_path) {
    const godot::Ref<godot::Resource> resource =
        godot::ResourceLoader::get_singleton()->load(p_res_path, "", godot::ResourceLoader::CACHE_MODE_IGNORE);
    const godot::Ref<godot::PackedScene> scene = resource;
    if (scene.is_valid()) {
        godot::Node *node = scene->instantiate();
        if (node != nullptr) {
            memdelete(node);
        }
    }
    return resource.is_valid();
}

bool check_file(const std::string &p_file, CheckReport &r_report) {
    String res_path = String::utf8(p_file.c_str());
    String error;
    if (p_file.rfind("res://", 0) != 0 && !ProjectFolder::from_file(p_file, res_path, error)) {
        add_problem(r_report, true, error);
        return false;
    }
    if (res_path != "res://project.godot") {
        return check_resource_file(res_path);
    }
    std::string file;
    if (!ProjectFolder::to_file(res_path, file, error)) {
        add_problem(r_report, true, error);
        return false;
    }
    return check_project_file(file, res_path, r_report);
}

} // namespace

CheckReport check_files(const std::vector<std::string> &p_paths) {
    CheckReport report;
    for (const std::string &file : files_to_check(p_paths)) {
        const size_t first_problem = report.problems.size();
        const ReadDiagnostics::Collector collector;
        const bool read = check_file(file, report);
        for (const ReadDiagnostics::Problem &problem : collector.problems()) {
            add_problem(report, problem.is_error, String::utf8(problem.text.c_str()));
        }
        const bool reported_error =
            std::any_of(report.problems.begin() + long(first_problem), report.problems.end(),
                        [](const FileProblem &p_problem) { return p_problem.kind == FileProblem::Kind::Error; });
        if (!read && !reported_error) {
            add_problem(report, true, String::utf8(file.c_str()) + ": the file did not read (see the log).");
        }
        report.ok = report.ok && read && !reported_error;
        report.files++;
    }
    return report;
}

} // namespace engine
