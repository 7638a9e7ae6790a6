#pragma once

#include <godot_cpp/variant/string.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A .gdextension file as the engine reads it: [configuration] with the entry symbol and the oldest engine version
// the extension runs on, and [libraries], whose keys are dot-separated feature tags naming one library each.
class GDExtensionFile {
public:
    struct Library {
        godot::String key;
        // The key's tags, in the order written.
        std::vector<godot::String> tags;
        godot::String path;
        int line = 0;
    };
    using Version = std::array<int64_t, 3>;

    // The headless runtime's own feature tag. The engine has no such feature, so it never picks a library whose
    // key holds it, while the runtime prefers such a library: its key has one tag more.
    static constexpr const char *RUNTIME_TAG = "headless_layer";

    // Reads the file; p_path names it in messages and is the folder relative library paths start from. Each
    // problem is an error "path:line: message" through ReadDiagnostics. False when there was one.
    bool read(const godot::String &p_text, const godot::String &p_path);
    // Reports, as errors by line, the keys with a tag that neither the engine nor the runtime has: the engine
    // only never picks them, but they are almost always a misspelling. False when there was one.
    bool check_tags() const;

    const godot::String &get_entry_symbol() const { return entry_symbol; }
    const Version &get_compatibility_minimum() const { return compatibility_minimum; }
    const std::vector<Library> &get_libraries() const { return libraries; }

    // The engine's rule: of the keys whose tags are all features, the one with the most tags; the first one read
    // on a tie. Null when no key fits.
    const Library *select(const std::vector<godot::String> &p_features) const;
    // A library's path, a relative one taken from the file's folder.
    godot::String resolve(const Library &p_library) const;

    // Every tag the engine decides libraries by: platforms, architectures, debug or release, editor or
    // template, double or single precision.
    static const std::vector<godot::String> &engine_tags();
    // The features the headless runtime picks a library with: its platform and architecture, debug or release as
    // it was built, template (it is no editor), single (real_t is float) and RUNTIME_TAG.
    static std::vector<godot::String> runtime_features();

private:
    godot::String path;
    godot::String entry_symbol;
    Version compatibility_minimum{}; // 0.0.0 until read
    std::vector<Library> libraries;

    bool read_configuration(const godot::String &p_key, const godot::Variant &p_value, int p_line);
    bool read_library(const godot::String &p_key, const godot::Variant &p_value, int p_line);
};

} // namespace engine
