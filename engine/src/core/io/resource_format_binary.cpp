/*
 * Loads a binary resource file as an empty object of the class its header names. _load turns the
 * path into a file inside the project, has read_type take the class name from the header, checks
 * that such a class can be made, and returns a new instance. Nothing after the class name is read,
 * and a warning says so once per path. Failures return an error code in the Variant in place of a
 * resource.
 */
#include "core/io/resource_format_binary.h"

#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <array>
#include <fstream>

namespace godot {

namespace {

// Written in lower case and without the dot, to match the lowered extension they are compared
// with.
constexpr const char *BINARY_EXTENSIONS[] = {"res", "mesh", "anim", "material", "lmbake", "occ"};
// No class name of the engine comes near it.
constexpr uint32_t MAX_TYPE_LENGTH = 256;

// "RSRC", then the big-endian flag, real-64 flag, major and minor version and format, each 32 bits, then the
// type: its length (with the terminating NUL) and its UTF-8 bytes.
bool read_type(std::ifstream &p_file, String &r_type, String &r_problem) {
    // The buffer starts as zeros, so a file shorter than four bytes matches neither magic and is
    // refused below.
    std::array<char, 4> magic{};
    p_file.read(magic.data(), 4);
    // Tested before the other fields so that a compressed file gets its own message and not the
    // general one.
    if (std::string(magic.data(), 4) == "RSCC") {
        r_problem = "it is compressed, which the layer does not read";
        return false;
    }
    // Reads the next 32 bits and moves the stream on. At the end of the file it gives no sign of
    // its own; the stream's state is tested after the last field.
    const auto word = [&](bool p_big_endian) {
        std::array<unsigned char, 4> bytes{};
        p_file.read(reinterpret_cast<char *>(bytes.data()), 4);
        return p_big_endian ? uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]
                            : uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
    };
    // The byte order is not known yet, but only zero or not matters here: a big-endian 1 read this
    // way is 0x01000000, still not zero.
    const bool big_endian = word(false) != 0;
    // The four fields are read only to get past them; the type's length follows at byte 4 + 5 * 4
    // = 24.
    for (int field = 0; field < 4; field++) {
        word(big_endian);
    }
    const uint32_t length = word(big_endian);
    // A length of zero would make length - 1 below wrap round, and the upper limit keeps a damaged
    // file from asking for a huge buffer.
    if (std::string(magic.data(), 4) != "RSRC" || !p_file || length == 0 || length > MAX_TYPE_LENGTH) {
        r_problem = "it is no binary resource";
        return false;
    }
    std::string type(length, '\0');
    p_file.read(type.data(), std::streamsize(length));
    // Drops the terminating NUL that the length counts: "Mesh" is stored with a length of 5 and
    // cut to 4.
    type.resize(length - 1);
    r_type = String::utf8(type.c_str());
    if (!p_file) {
        r_problem = "its header ends early";
    }
    return bool(p_file);
}

} // namespace

bool ResourceFormatLoaderBinary::_recognize_path(const String &p_path, const StringName &) const {
    const String extension = p_path.get_extension().to_lower();
    for (const char *binary : BINARY_EXTENSIONS) {
        if (extension == binary) {
            return true;
        }
    }
    return false;
}

bool ResourceFormatLoaderBinary::_handles_type(const StringName &p_type) const {
    return ClassDB::is_parent_class(p_type, "Resource");
}

bool ResourceFormatLoaderBinary::_exists(const String &p_path) const {
    // Only the file's presence is checked, so a path can exist here and still fail to load.
    return engine::ProjectFolder::is_file(p_path);
}

Variant ResourceFormatLoaderBinary::_load(const String &p_path, const String &, bool, int32_t) const {
    std::string file;
    String error;
    ERR_FAIL_COND_V_MSG(!engine::ProjectFolder::to_file(p_path, file, error), int64_t(ERR_FILE_BAD_PATH),
                        "Cannot load resource: " + error);
    std::ifstream stream(file, std::ios::binary);
    ERR_FAIL_COND_V_MSG(!stream, int64_t(ERR_FILE_CANT_OPEN), "Cannot load resource '" + p_path + "': File not found.");
    String type;
    String problem;
    // The class is checked only after the header was read, so read_type's own message is not
    // overwritten. PackedScene is refused by name, though it is a Resource too.
    if (read_type(stream, type, problem) &&
        (!ClassDB::is_parent_class(type, "Resource") || !ClassDB::can_instantiate(type) || type == "PackedScene")) {
        problem = "its class, '" + type + "', is none the layer can make from it";
    }
    if (!problem.is_empty()) {
        engine::ReadDiagnostics::error(p_path, 1, "The binary resource does not load: " + problem + ".");
        return int64_t(ERR_FILE_UNRECOGNIZED);
    }
    // The key holds the path, so loading the same file again does not repeat the warning.
    engine::ReadDiagnostics::warning_once("binary " + p_path, p_path + String(": a binary resource: the layer keeps a ") +
                                                                  type + " with none of its data.");
    return Ref<Resource>(ClassDB::instantiate(type));
}

} // namespace godot
