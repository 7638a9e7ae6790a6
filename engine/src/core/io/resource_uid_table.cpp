/*
 * Maps resource uids to paths and converts uids between text and number. The table is keyed by the
 * decoded number, so recording and lookup both go through the same decoder. The project scan fills
 * it by reading the header of text scenes and resources, or the .import file beside an asset, and
 * records the path of the resource concerned. Scanning adds to what is there, so the table must be
 * cleared first when old entries should not survive.
 */
#include "core/io/resource_uid_table.h"

#include "core/io/project_folder.h"
#include "core/io/text_file.h"
#include "core/io/text_section_reader.h"
#include "core/string/string_access.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char *UID_PREFIX = "uid://";
// Must equal the number of characters in UID_PREFIX, since decoding starts at this index.
constexpr int64_t PREFIX_LENGTH = 6;
// The editor's digits run 'a'-'y', then '0'-'8': 25 letters and 9 figures.
constexpr uint64_t LETTERS = 25;
constexpr uint64_t BASE = LETTERS + 9;
// Clears the sign bit, so a decoded or created id is never negative and cannot equal INVALID_ID.
constexpr uint64_t ID_MASK = 0x7FFFFFFFFFFFFFFF;

std::unordered_map<int64_t, godot::String> &paths_by_id() {
    static std::unordered_map<int64_t, godot::String> table;
    return table;
}

} // namespace

int64_t ResourceUidTable::text_to_id(const godot::String &p_text) {
    if (!p_text.begins_with(UID_PREFIX)) {
        return INVALID_ID;
    }
    // Unsigned, so that a long text wraps as the engine's does before the mask.
    uint64_t id = 0;
    for (int64_t i = PREFIX_LENGTH; i < p_text.length(); i++) {
        const char32_t c = p_text[i];
        id *= BASE;
        if (c >= 'a' && c <= 'z') {
            id += uint64_t(c - 'a');
        } else if (c >= '0' && c <= '9') {
            id += uint64_t(c - '0') + LETTERS;
        } else {
            return INVALID_ID;
        }
    }
    return int64_t(id & ID_MASK);
}

godot::String ResourceUidTable::id_to_text(int64_t p_id) {
    if (p_id < 0) {
        return "uid://<invalid>";
    }
    std::u32string digits;
    auto rest = uint64_t(p_id);
    do {
        const uint64_t digit = rest % BASE;
        digits.insert(digits.begin(), digit < LETTERS ? char32_t('a' + digit) : char32_t('0' + (digit - LETTERS)));
        rest /= BASE;
    } while (rest != 0);
    return godot::String(UID_PREFIX) + godot::String(digits.c_str());
}

int64_t ResourceUidTable::create_id() {
    // Straight from the system's entropy, 32 bits a draw: ids of separate runs must not repeat.
    std::random_device device;
    // Held in 64 bits because the shift by 32 below would be undefined on a 32-bit value.
    const uint64_t high = device();
    return int64_t(((high << 32) | device()) & ID_MASK);
}

void ResourceUidTable::add(const godot::String &p_uid, const godot::String &p_path) {
    const int64_t id = text_to_id(p_uid);
    if (id != INVALID_ID) {
        // A later path for the same id replaces the earlier one.
        paths_by_id()[id] = p_path;
    }
}

godot::String ResourceUidTable::path_of(const godot::String &p_uid) {
    // Malformed text decodes to INVALID_ID, which add never stores, so it is simply not found.
    const auto found = paths_by_id().find(text_to_id(p_uid));
    return found != paths_by_id().end() ? found->second : godot::String();
}

void ResourceUidTable::clear() {
    paths_by_id().clear();
}

namespace {

// A project holds far fewer; the bound keeps a huge folder from stalling the start.
constexpr size_t MAX_SCANNED_FILES = 20000;
constexpr std::streamsize MAX_HEADER_LENGTH = 4096;

godot::String header_uid(const std::filesystem::path &p_file) {
    std::ifstream stream(p_file, std::ios::binary);
    std::string line(size_t(MAX_HEADER_LENGTH), '\0');
    stream.getline(line.data(), MAX_HEADER_LENGTH);
    // The count includes the newline, which getline replaces with a NUL: "abc" and a newline count
    // 4 and are cut to 3 below. A longer line is kept up to 4095 bytes.
    line.resize(size_t(std::max<std::streamsize>(stream.gcount(), 0)));
    if (line.find('\0') != std::string::npos) {
        line.resize(line.find('\0'));
    }
    // Decoded quietly: the file's own reader warns of broken text when the file is read.
    godot::String text;
    StringAccess::decode_utf8(line.c_str(), int64_t(line.size()), text);
    TextSectionReader reader(text, godot::String());
    TextSectionReader::Entry header;
    if (!reader.next(header) || header.kind != TextSectionReader::Entry::Kind::SECTION) {
        return godot::String();
    }
    const godot::Variant uid = header.get("uid");
    return uid.get_type() == godot::Variant::STRING ? godot::String(uid) : godot::String();
}

// An imported asset's uid is in the [remap] section of the .import file beside it.
godot::String import_uid(const std::filesystem::path &p_file) {
    godot::String text;
    godot::String error;
    if (!TextFile::read(p_file.string(), godot::String(), text, error)) {
        return godot::String();
    }
    TextSectionReader reader(text, godot::String());
    TextSectionReader::Entry entry;
    if (!reader.next(entry) || entry.kind != TextSectionReader::Entry::Kind::SECTION || entry.name != "remap") {
        return godot::String();
    }
    // Stops at the next section, so a uid key further down the file is not mistaken for the
    // asset's own.
    while (reader.next(entry) && entry.kind == TextSectionReader::Entry::Kind::ASSIGNMENT) {
        if (entry.name == "uid" && entry.value.get_type() == godot::Variant::STRING) {
            return entry.value;
        }
    }
    return godot::String();
}

bool is_import_file(const std::filesystem::path &p_file) {
    return p_file.extension() == ".import";
}

} // namespace

void ResourceUidTable::scan_project() {
    const std::string &root = ProjectFolder::root();
    std::error_code error;
    if (root.empty() || !std::filesystem::is_directory(root, error)) {
        return;
    }
    const auto has_uid = [](const std::filesystem::path &p_file) {
        return p_file.extension() == ".tscn" || p_file.extension() == ".tres" || is_import_file(p_file);
    };
    for (const std::string &file : ProjectFolder::find_files(root, has_uid, MAX_SCANNED_FILES)) {
        const std::filesystem::path path(file);
        const bool imported = is_import_file(path);
        const godot::String uid = imported ? import_uid(path) : header_uid(path);
        // An import file names the asset beside it.
        const std::string resource = imported ? path.parent_path() / path.stem() : path;
        godot::String res_path;
        godot::String problem;
        if (!uid.is_empty() && ProjectFolder::from_file(resource, res_path, problem)) {
            add(uid, res_path);
        }
    }
}

} // namespace engine
