/*
 * Keeps the project settings in one dictionary and fills it from the text of a project file. The
 * public methods look up, change and erase entries, and translate between project paths and file
 * system paths. Reading goes through a section reader into a separate dictionary, which replaces
 * the stored one after the whole text has been accepted. A setting inside a section is stored
 * under the section name, a slash and its own name.
 */
#include <godot_cpp/classes/project_settings.hpp>

#include "core/config/project_settings_access.h"
#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/text_section_reader.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/dictionary.hpp>

#include <filesystem>

namespace godot {

// In the order they were given, as the file lists them.
struct ProjectSettings::Settings {
    // Keys are full names such as "section/name"; names() depends on the dictionary keeping
    // insertion order.
    Dictionary values;
};

ProjectSettings *ProjectSettings::get_singleton() {
    // Lives as long as the process, like the engine's own singletons.
    static ProjectSettings *singleton = memnew(ProjectSettings);
    return singleton;
}

ProjectSettings::ProjectSettings() : settings(std::make_unique<Settings>()) {}

ProjectSettings::~ProjectSettings() = default;

bool ProjectSettings::has_setting(const String &p_name) const {
    return settings->values.has(p_name);
}

// Setting null removes the entry, so has_setting() is false afterwards and get_setting() falls
// back to its default.
void ProjectSettings::set_setting(const String &p_name, const Variant &p_value) {
    if (p_value.get_type() == Variant::NIL) {
        clear(p_name);
        return;
    }
    settings->values[p_name] = p_value;
}

Variant ProjectSettings::get_setting(const String &p_name, const Variant &p_default_value) const {
    return settings->values.get(p_name, p_default_value);
}

// The layer has no feature tags, so no override applies.
Variant ProjectSettings::get_setting_with_override(const StringName &p_name) const {
    return get_setting(String(p_name));
}

void ProjectSettings::clear(const String &p_name) {
    settings->values.erase(p_name);
}

String ProjectSettings::localize_path(const String &p_path) const {
    String res_path;
    String error;
    if (p_path.begins_with("res://") || !p_path.is_absolute_path()) {
        return engine::ProjectFolder::localize(p_path, res_path, error) ? res_path : p_path;
    }
    return engine::ProjectFolder::from_file(p_path.utf8().get_data(), res_path, error) ? res_path : p_path;
}

// A path that is no res:// path inside the project comes back as it is, as the engine leaves other paths.
String ProjectSettings::globalize_path(const String &p_path) const {
    std::string file;
    String error;
    if (!p_path.begins_with("res://") || !engine::ProjectFolder::to_file(p_path, file, error)) {
        return p_path;
    }
    // Normalising works on the text alone and does not touch the disk, so the file need not exist:
    // /game/a/../b.png becomes /game/b.png.
    return String::utf8(std::filesystem::path(file).lexically_normal().string().c_str());
}

void ProjectSettings::_bind_methods() {
    ClassDB::bind_method(D_METHOD("has_setting", "name"), &ProjectSettings::has_setting);
    ClassDB::bind_method(D_METHOD("set_setting", "name", "value"), &ProjectSettings::set_setting);
    ClassDB::bind_method(D_METHOD("get_setting", "name", "default_value"), &ProjectSettings::get_setting,
                         DEFVAL(Variant()));
    ClassDB::bind_method(D_METHOD("get_setting_with_override", "name"), &ProjectSettings::get_setting_with_override);
    ClassDB::bind_method(D_METHOD("clear", "name"), &ProjectSettings::clear);
    ClassDB::bind_method(D_METHOD("localize_path", "path"), &ProjectSettings::localize_path);
    ClassDB::bind_method(D_METHOD("globalize_path", "path"), &ProjectSettings::globalize_path);
}

} // namespace godot

namespace engine {

using godot::String;
using godot::Variant;

namespace {

// Returns true only on reaching the END entry. On false, r_error is set and r_values may hold the
// entries read so far, so the caller must discard them.
bool read_entries(const String &p_text, const String &p_path, godot::Dictionary &r_values, TextError &r_error) {
    TextSectionReader reader(p_text, p_path);
    TextSectionReader::Entry entry;
    String section;
    while (reader.next(entry)) {
        switch (entry.kind) {
        case TextSectionReader::Entry::Kind::END:
            return true;
        case TextSectionReader::Entry::Kind::SECTION:
            section = entry.name;
            break;
        case TextSectionReader::Entry::Kind::ASSIGNMENT: {
            // Entries before the first section keep their bare name. With section "display" and
            // entry "width" the key is "display/width".
            const String name = section.is_empty() ? entry.name : section + "/" + entry.name;
            // Only a config_version outside any section matches, since a section would add a
            // prefix. A value that is not an integer is refused too, and the type test comes first
            // so that the conversion sees only integers.
            if (name == "config_version" && (entry.value.get_type() != Variant::INT ||
                                             int64_t(entry.value) > ProjectSettingsAccess::CONFIG_VERSION)) {
                r_error = TextError{entry.line, "config_version " + entry.value.stringify() +
                                                    " is newer than the layer reads (" +
                                                    String::num_int64(ProjectSettingsAccess::CONFIG_VERSION) + ")."};
                return false;
            }
            // A name that occurs twice keeps its later value.
            r_values[name] = entry.value;
            break;
        }
        }
    }
    // The loop ends here when next() gives no entry, which means the reader stopped on an error.
    r_error = reader.error();
    return false;
}

} // namespace

bool ProjectSettingsAccess::read(godot::ProjectSettings &p_settings, const String &p_text, const String &p_path) {
    godot::Dictionary values;
    TextError error;
    if (!read_entries(p_text, p_path, values, error)) {
        ReadDiagnostics::error(p_path, error.line, error.message);
        return false;
    }
    // Reached only after a complete read, so a failure above leaves the previous settings in
    // place. Settings absent from the new text disappear, because the dictionary is replaced and
    // not merged.
    p_settings.settings->values = values;
    return true;
}

std::vector<String> ProjectSettingsAccess::names(const godot::ProjectSettings &p_settings) {
    std::vector<String> list;
    const godot::Array keys = p_settings.settings->values.keys();
    for (int64_t i = 0; i < keys.size(); i++) {
        list.push_back(keys[i]);
    }
    return list;
}

void ProjectSettingsAccess::clear_all(godot::ProjectSettings &p_settings) {
    p_settings.settings->values.clear();
}

} // namespace engine
