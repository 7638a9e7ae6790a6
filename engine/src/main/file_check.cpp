/*
 * Checks project, scene, resource and extension files by sending each to the reader for its kind,
 * and gathers the outcome in one CheckReport. check_files turns folders into files, sets up a
 * collector for each file, runs check_file and then copies what the collector caught into the
 * report. The collector has to exist before the reading starts, and missing resources are set not
 * to abort loading for the whole run. A file fails when its reader returns false or an error was
 * reported for it.
 */
#include "main/file_check.h"

#include "main/editor_form_check.h"

#include "core/config/project_settings_access.h"
#include "core/extension/gdextension_file.h"
#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/resource_uid_table.h"
#include "core/io/resource_loader_access.h"
#include "core/io/text_file.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

using godot::String;

namespace {

// Filters only what is found under a folder; a file named directly is checked whatever its
// extension.
bool is_checked_file(const std::filesystem::path &p_file) {
    const std::string extension = p_file.extension().string();
    return p_file.filename() == "project.godot" || extension == ".tscn" || extension == ".tres" ||
           extension == ".gdextension";
}

// The named files, and the files to check under each named folder, sorted; hidden folders are skipped.
std::vector<std::string> files_to_check(const std::vector<std::string> &p_paths) {
    std::vector<std::string> files;
    for (const std::string &path : p_paths) {
        // With an error code is_directory does not throw. A path that does not exist counts as a
        // file here, and its failure is reported when it is checked.
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const std::vector<std::string> found = ProjectFolder::find_files(path, &is_checked_file);
        // The order of the arguments is kept and duplicates stay: a file named by itself and also
        // found under a named folder is checked twice.
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

void add_problem(CheckReport &r_report, bool p_is_error, const String &p_text) {
    r_report.problems.push_back(
        FileProblem{p_is_error ? FileProblem::Kind::Error : FileProblem::Kind::Warning, p_text.utf8().get_data()});
}

// Read into a throw-away store: a check changes no setting.
bool check_project_file(const String &p_text, const String &p_res_path) {
    godot::ProjectSettings *settings = memnew(godot::ProjectSettings);
    const bool read = ProjectSettingsAccess::read(*settings, p_text, p_res_path);
    memdelete(settings);
    return read;
}

bool check_extension_file(const String &p_text, const String &p_res_path) {
    GDExtensionFile extension;
    const bool read = extension.read(p_text, p_res_path);
    // check_tags() stands first so that it runs even after a failed read; the other way round, &&
    // would skip it and its reports.
    return extension.check_tags() && read;
}

// A scene is also instantiated, without entering the tree, for what only making its nodes reports. A file that
// reads is then held to the form the editor writes.
bool check_resource_file(const String &p_res_path) {
    // Ignoring the cache makes the loader read the file itself again, not return a copy loaded
    // earlier.
    const godot::Ref<godot::Resource> resource =
        godot::ResourceLoader::get_singleton()->load(p_res_path, "", godot::ResourceLoader::CACHE_MODE_IGNORE);
    // The assignment casts: the reference is null when the resource is no scene.
    const godot::Ref<godot::PackedScene> scene = resource;
    if (scene.is_valid()) {
        godot::Node *node = scene->instantiate();
        // The instance never enters a tree, so nothing else frees it; deleting the root deletes
        // its children too.
        if (node != nullptr) {
            memdelete(node);
        }
    }
    if (resource.is_null()) {
        return false;
    }
    std::string file;
    String text;
    String error;
    // The loader does not hand out the text, so it is read again for the form check. That check
    // only warns, so the result stays true even if this second read fails.
    if (ProjectFolder::to_file(p_res_path, file, error) && TextFile::read(file, String(), text, error)) {
        EditorFormCheck::check(text, p_res_path);
    }
    return true;
}

bool check_file(const std::string &p_file, CheckReport &r_report) {
    String res_path = String::utf8(p_file.c_str());
    String error;
    if (p_file.rfind("res://", 0) != 0 && !ProjectFolder::from_file(p_file, res_path, error)) {
        add_problem(r_report, true, error);
        return false;
    }
    // The project file and extension files are not loaded as resources; their text is read below
    // and given to their own readers.
    if (res_path != "res://project.godot" && res_path.get_extension() != "gdextension") {
        return check_resource_file(res_path);
    }
    std::string file;
    if (!ProjectFolder::to_file(res_path, file, error)) {
        add_problem(r_report, true, error);
        return false;
    }
    String text;
    if (!TextFile::read(file, res_path, text, error)) {
        add_problem(r_report, true, res_path + String(": ") + error);
        return false;
    }
    return res_path.get_extension() == "gdextension" ? check_extension_file(text, res_path)
                                                     : check_project_file(text, res_path);
}

// Copies into a std::string because the buffer from utf8() is gone at the end of the statement.
std::string text_of(const String &p_text) {
    return p_text.utf8().get_data();
}

// Collects one file's problems, and sums up into the check's summary what the file uses that the layer does not
// play.
class SummaryCollector : public ReadDiagnostics::Collector {
public:
    explicit SummaryCollector(CheckSummary &r_summary) : summary(r_summary) {}

    // operator[] adds the class at its first mention, so the counting here and below needs no
    // insert first.
    void inert_object(const String &p_class) override { summary.kept_inert[text_of(p_class)].objects++; }
    void inert_property(const String &p_class, const String &p_property, bool p_simulated) override {
        CheckSummary::ClassUse &use = summary.kept_inert[text_of(p_class)];
        // The latest report decides this flag for the class, while the counts per property add up.
        use.simulated = p_simulated;
        use.properties[text_of(p_property)]++;
    }
    void unknown_property(const String &p_class, const String &p_property) override {
        summary.unknown_properties[text_of(p_class + String(".") + p_property)]++;
    }
    void unknown_class(const String &p_class) override { summary.unknown_classes[text_of(p_class)]++; }
    void script_used(const String &p_path) override { summary.scripts[text_of(p_path)]++; }
    void model_instanced(const String &p_path) override { summary.models[text_of(p_path)]++; }
    void not_loaded(const String &p_path, const String &p_where) override {
        // Keeps each place that refers to the path, not just a count.
        summary.not_loaded[text_of(p_path)].push_back(text_of(p_where));
    }

private:
    // Refers to the report's summary, so the totals run on across files although each file has its
    // own collector.
    CheckSummary &summary;
};

// A check reads on past a resource that does not load, as the editor does, to report every one.
class EditorLoading {
public:
    // Remembers the setting found, so the destructor puts back that value and not a fixed one, on
    // any way out of the scope.
    EditorLoading() : aborted(ResourceLoaderAccess::is_abort_on_missing_resources()) {
        ResourceLoaderAccess::set_abort_on_missing_resources(false);
    }
    ~EditorLoading() { ResourceLoaderAccess::set_abort_on_missing_resources(aborted); }
    EditorLoading(const EditorLoading &) = delete;
    EditorLoading &operator=(const EditorLoading &) = delete;

private:
    bool aborted;
};

} // namespace

CheckReport check_files(const std::vector<std::string> &p_paths) {
    // The editor that writes these files knows every uid of the project.
    ResourceUidTable::scan_project();
    const EditorLoading editor_loading;
    CheckReport report;
    for (const std::string &file : files_to_check(p_paths)) {
        // An index, not an iterator, since adding problems may move the vector's storage. With 3
        // problems already there, this file's own start at index 3.
        const size_t first_problem = report.problems.size();
        const SummaryCollector collector(report.summary);
        const bool read = check_file(file, report);
        for (const ReadDiagnostics::Problem &problem : collector.problems()) {
            add_problem(report, problem.is_error, String::utf8(problem.text.c_str()));
        }
        const bool reported_error =
            std::any_of(report.problems.begin() + long(first_problem), report.problems.end(),
                        [](const FileProblem &p_problem) { return p_problem.kind == FileProblem::Kind::Error; });
        // Makes sure that a file that did not read has at least one error, even when its reader
        // gave only warnings or nothing.
        if (!read && !reported_error) {
            add_problem(report, true, String::utf8(file.c_str()) + ": the file did not read (see the log).");
        }
        if (!read) {
            // Listed with no place referring to it: it was asked for by name.
            report.summary.not_loaded[file];
        }
        // Once false, ok stays false for the rest of the run; warnings alone leave it as it is.
        report.ok = report.ok && read && !reported_error;
        report.files++;
    }
    return report;
}

} // namespace engine
