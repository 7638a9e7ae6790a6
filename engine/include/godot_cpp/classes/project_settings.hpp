#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <memory>

namespace engine {
struct ProjectSettingsAccess;
} // namespace engine

namespace godot {

// The settings of the project: what project.godot holds, by "section/key" name.
class ProjectSettings : public Object {
    GDCLASS(ProjectSettings, Object)
    friend struct ::engine::ProjectSettingsAccess;

public:
    static ProjectSettings *get_singleton();

    ProjectSettings();
    ~ProjectSettings() override;

    bool has_setting(const String &p_name) const;
    void set_setting(const String &p_name, const Variant &p_value);
    Variant get_setting(const String &p_name, const Variant &p_default_value = Variant()) const;
    Variant get_setting_with_override(const StringName &p_name) const;
    void clear(const String &p_name);
    // Between res:// paths and the files of the project folder.
    String localize_path(const String &p_path) const;
    String globalize_path(const String &p_path) const;

protected:
    static void _bind_methods();

private:
    struct Settings;
    std::unique_ptr<Settings> settings;
};

} // namespace godot
