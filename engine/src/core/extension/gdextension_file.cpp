/*
 * Parses the text of a .gdextension file, checks the version it asks for against the running
 * engine and picks a library by feature tags. The read method walks the entries of a
 * TextSectionReader, hands each to read_configuration or read_library by its section, and at the
 * end reports the required parts that never came. Problems go to ReadDiagnostics with their line
 * and are collected, so one pass can report several; only an error of the reader itself stops it
 * early. The methods check_tags, select and resolve work on the libraries and the path that read
 * stored, so read has to run first.
 */
#include "core/extension/gdextension_file.h"

#include "core/io/read_diagnostics.h"
#include "core/io/text_section_reader.h"
#include "core/string/string_split.h"
#include "core/version.h"

#include <algorithm>
#include <regex>
#include <string>

namespace engine {

using godot::String;
using godot::Variant;

namespace {

// Extensions older than 4.1 have another interface; the engine refuses them.
constexpr GDExtensionFile::Version OLDEST_LOADED = {4, 1, 0};
// Versions are arrays of major, minor and patch, which compare number by number from the front, so
// 4.10.0 is newer than 4.9.3.
constexpr GDExtensionFile::Version RUNNING = {version::MAJOR, version::MINOR, version::PATCH};

// Android has to be tested before Linux: its compilers define __linux__ as well, and the other
// order would report it as "linux".
const char *platform() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__linux__)
    return "linux";
#elif defined(__APPLE__)
    return "macos";
#elif defined(_WIN32)
    return "windows";
#else
    // No engine tag has this name, so on such a platform a key that names one of the known
    // platforms never fits.
    return "unknown";
#endif
}

const char *architecture() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86_32";
#elif defined(__arm__)
    return "arm32";
#elif defined(__riscv) && __riscv_xlen == 64
    // Only 64-bit RISC-V has a tag; a 32-bit build falls through to "unknown".
    return "rv64";
#elif defined(__wasm32__)
    return "wasm32";
#else
    return "unknown";
#endif
}

// The runtime's own tag is not in engine_tags and is tested apart. The comparison is exact, so
// "Linux" is not known while "linux" is.
bool is_known_tag(const String &p_tag) {
    const std::vector<String> &tags = GDExtensionFile::engine_tags();
    return p_tag == GDExtensionFile::RUNTIME_TAG || std::find(tags.begin(), tags.end(), p_tag) != tags.end();
}

bool read_version(const String &p_text, GDExtensionFile::Version &r_version) {
    // The whole text has to match, so "4" and "4.2-beta" are refused. At most nine digits per
    // number keep std::stoll below from overflowing.
    static const std::regex form(R"((\d{1,9})\.(\d{1,9})(?:\.(\d{1,9}))?)");
    std::smatch match;
    // The match refers into this string, so it must be a named variable that outlives the loop
    // below.
    const std::string text = p_text.utf8().get_data();
    if (!std::regex_match(text, match, form)) {
        return false;
    }
    // Group 0 is the whole match, hence i + 1. A patch that is not given counts as 0: "4.2"
    // becomes 4.2.0.
    for (size_t i = 0; i < r_version.size(); i++) {
        r_version[i] = match[i + 1].matched ? std::stoll(match[i + 1].str()) : 0;
    }
    return true;
}

String version_text(const GDExtensionFile::Version &p_version) {
    return String::num_int64(p_version[0]) + String(".") + String::num_int64(p_version[1]) + String(".") +
           String::num_int64(p_version[2]);
}

} // namespace

const std::vector<String> &GDExtensionFile::engine_tags() {
    static const std::vector<String> tags = {
        "linux", "windows", "macos",  "android", "ios",     "web",    "x86_64",   "arm64",  "x86_32",
        "arm32", "rv64",    "wasm32", "debug",   "release", "editor", "template", "double", "single",
    };
    return tags;
}

// A debug build on 64-bit x86 Linux gives linux, x86_64, debug, template, single and
// headless_layer. The build macro is used as a value, so it must be defined in release and debug
// builds alike.
std::vector<String> GDExtensionFile::runtime_features() {
    return {platform(), architecture(), ROVANEL_RELEASE_BUILD ? "release" : "debug", "template", "single", RUNTIME_TAG};
}

bool GDExtensionFile::read(const String &p_text, const String &p_path) {
    // Stored before the loop because read_configuration and read_library name the file in their
    // messages through this member.
    path = p_path;
    TextSectionReader reader(p_text, p_path);
    TextSectionReader::Entry entry;
    String section;
    // Where each section starts, and whether the keys the engine needs were given (a wrong one is reported where
    // it stands, not again as missing).
    int configuration_line = 1;
    int libraries_line = 1;
    bool has_entry_symbol = false;
    bool has_compatibility_minimum = false;
    bool has_libraries = false;
    bool ok = true;
    while (reader.next(entry) && entry.kind != TextSectionReader::Entry::Kind::END) {
        // A section header only switches where the following entries go. Entries of sections other
        // than the two handled here are skipped without a message.
        if (entry.kind == TextSectionReader::Entry::Kind::SECTION) {
            section = entry.name;
            if (section == "configuration") {
                configuration_line = entry.line;
            } else if (section == "libraries") {
                libraries_line = entry.line;
            }
        } else if (section == "configuration") {
            has_entry_symbol = has_entry_symbol || entry.name == "entry_symbol";
            has_compatibility_minimum = has_compatibility_minimum || entry.name == "compatibility_minimum";
            // The call stands before && ok so that it runs even after an earlier failure; the
            // other way round, the first problem would keep later lines from being checked and
            // stored.
            ok = read_configuration(entry.name, entry.value, entry.line) && ok;
        } else if (section == "libraries") {
            has_libraries = true;
            ok = read_library(entry.name, entry.value, entry.line) && ok;
        }
    }
    // After a syntax error the rest of the text was not read, so the checks for missing keys would
    // blame keys that may stand further down.
    if (!reader.error().message.is_empty()) {
        ReadDiagnostics::error(p_path, reader.error().line, reader.error().message);
        return false;
    }
    // Clears ok through the reference capture. Where the section itself is absent, the line
    // reported is the initial 1.
    const auto missing = [&](bool p_given, int p_line, const char *p_message) {
        if (!p_given) {
            ReadDiagnostics::error(p_path, p_line, p_message);
            ok = false;
        }
    };
    missing(has_entry_symbol, configuration_line,
            "[configuration] needs entry_symbol, the library's initialization function.");
    missing(has_compatibility_minimum, configuration_line,
            "[configuration] needs compatibility_minimum, the oldest engine version the extension runs on (\"4.2\" "
            "or \"4.2.1\").");
    missing(has_libraries, libraries_line, "[libraries] names no library.");
    return ok;
}

bool GDExtensionFile::read_configuration(const String &p_key, const Variant &p_value, int p_line) {
    if (p_key == "entry_symbol") {
        // The type is tested first because converting to String would also turn a number into text
        // and let it pass.
        if (p_value.get_type() != Variant::STRING || String(p_value).is_empty()) {
            ReadDiagnostics::error(path, p_line, "entry_symbol must be the name of a function, in quotes.");
            return false;
        }
        entry_symbol = p_value;
        return true;
    }
    // Other keys of the section are accepted without being stored or reported.
    if (p_key != "compatibility_minimum") {
        return true;
    }
    // Parsed into a local, so compatibility_minimum changes only once all the checks below have
    // passed.
    Version version{};
    if (p_value.get_type() != Variant::STRING || !read_version(p_value, version)) {
        ReadDiagnostics::error(path, p_line,
                               "compatibility_minimum must be a version in quotes, \"major.minor\" or "
                               "\"major.minor.patch\" (\"4.2\", \"4.2.1\"), not " +
                                   p_value.stringify() + ".");
        return false;
    }
    // "4.0" is read as 4.0.0 and refused, while "4.1" is exactly the limit and passes.
    if (version < OLDEST_LOADED) {
        ReadDiagnostics::error(path, p_line,
                               "compatibility_minimum " + version_text(version) + " is older than " +
                                   version_text(OLDEST_LOADED) + ", the oldest extension interface the engine loads.");
        return false;
    }
    // The patch number counts too: an engine at 4.2.1 would accept "4.2.1" and refuse "4.2.2".
    if (version > RUNNING) {
        ReadDiagnostics::error(path, p_line,
                               "GDExtension only compatible with Godot version " + version_text(version) +
                                   " or later, but this engine is " + version_text(RUNNING) + ".");
        return false;
    }
    compatibility_minimum = version;
    return true;
}

bool GDExtensionFile::read_library(const String &p_key, const Variant &p_value, int p_line) {
    Library library;
    library.key = p_key;
    library.line = p_line;
    // "linux.debug.x86_64" yields three tags; blanks around the dots are dropped.
    for (const String &tag : split(p_key, ".")) {
        library.tags.push_back(tag.strip_edges());
    }
    if (p_value.get_type() != Variant::STRING || String(p_value).is_empty()) {
        ReadDiagnostics::error(path, p_line, "'" + p_key + "' must name a library file, in quotes.");
        return false;
    }
    library.path = p_value;
    // A key given again replaces its value where it stands, as the engine's configuration files do.
    const auto same_key = [&](const Library &p_other) { return p_other.tags == library.tags; };
    // Tags are compared in their written order, so "linux.debug" and "debug.linux" stay two
    // libraries.
    const auto found = std::find_if(libraries.begin(), libraries.end(), same_key);
    if (found != libraries.end()) {
        // Only the path changes. The entry keeps its position, which decides ties in select, and
        // the line of its first appearance, which check_tags reports.
        found->path = library.path;
    } else {
        libraries.push_back(library);
    }
    return true;
}

bool GDExtensionFile::check_tags() const {
    bool ok = true;
    for (const Library &library : libraries) {
        for (const String &tag : library.tags) {
            if (!is_known_tag(tag)) {
                ReadDiagnostics::error(path, library.line,
                                       "'" + library.key + "': '" + tag +
                                           "' is no feature tag the engine knows, nor the headless runtime's (" +
                                           RUNTIME_TAG + ").");
                ok = false;
                // One error per key is enough, so its remaining tags are not looked at; the other
                // keys still are.
                break;
            }
        }
    }
    return ok;
}

const GDExtensionFile::Library *GDExtensionFile::select(const std::vector<String> &p_features) const {
    const Library *best = nullptr;
    for (const Library &library : libraries) {
        const bool fits = std::all_of(library.tags.begin(), library.tags.end(), [&](const String &p_tag) {
            return std::find(p_features.begin(), p_features.end(), p_tag) != p_features.end();
        });
        // The strict comparison keeps the first of equals. With the features linux, x86_64 and
        // debug, the keys "linux", "linux.debug" and "linux.x86_64" all fit, and "linux.debug"
        // wins with two tags as the earlier one.
        if (fits && (best == nullptr || library.tags.size() > best->tags.size())) {
            best = &library;
        }
    }
    // Points into the libraries member, so it holds only as long as this object lives and its list
    // is not changed.
    return best;
}

String GDExtensionFile::resolve(const Library &p_library) const {
    const bool relative = p_library.path.find("://") < 0 && !p_library.path.is_absolute_path();
    return relative ? path.get_base_dir().path_join(p_library.path) : p_library.path;
}

} // namespace engine
