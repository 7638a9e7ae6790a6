#include "core/io/resource_uid_table.h"

#include "core/io/project_folder.h"
#include "core/io/text_section_reader.h"
#include "core/string/std_hash.h"
#include "core/string/string_access.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<godot::String, godot::String> &paths_by_uid() {
    static std::unordered_map<godot::String, godot::String> table;
    return table;
}

} // namespace

void ResourceUidTable::add(const godot::String &p_uid, const godot::String &p_path) {
    if (p_uid.begins_with("uid://")) {
        paths_by_uid()[p_uid] = p_path;
    }
}

godot::String ResourceUidTable::path_of(const godot::String &p_uid) {
    const auto found = paths_by_uid().find(p_uid);
    return found != paths_by_uid().end() ? found->second : godot::String();
}

void ResourceUidTable::clear() {
    paths_by_uid().clear();
}

namespace {

// A project holds far fewer; the bound keeps a huge folder from stalling the start.
constexpr size_t MAX_SCANNED_FILES = 20000;
constexpr std::streamsize MAX_HEADER_LENGTH = 4096;

godot::String header_uid(const std::filesystem::path &p_file) {
    std::ifstream stream(p_file, std::ios::binary);
    std::string line(size_t(MAX_HEADER_LENGTH), '\0');
    stream.getline(line.data(), MAX_HEADER_LENGTH);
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

} // namespace

void ResourceUidTable::scan_project() {
    const std::string &root = ProjectFolder::root();
    std::error_code error;
    if (root.empty() || !std::filesystem::is_directory(root, error)) {
        return;
    }
    const auto is_text_resource = [](const std::filesystem::path &p_file) {
        return p_file.extension() == ".tscn" || p_file.extension() == ".tres";
    };
    for (const std::string &file : ProjectFolder::find_files(root, is_text_resource, MAX_SCANNED_FILES)) {
        godot::String res_path;
        godot::String problem;
        const godot::String uid = header_uid(file);
        if (!uid.is_empty() && ProjectFolder::from_file(file, res_path, problem)) {
            add(uid, res_path);
        }
    }
}

} // namespace engine
