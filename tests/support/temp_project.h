/*
 * Makes a uniquely named folder when constructed, writes test files below it and deletes the whole
 * tree when destroyed; copying is disabled so that two objects can't remove the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A project folder of its own under the system's temporary folder, removed with the object.
class TempProject {
public:
    TempProject() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rovanel-project-XXXXXX").string();
        // mkdtemp fills in the six X in place, so it needs a writable buffer.
        folder = mkdtemp(pattern.data());
    }
    ~TempProject() {
        std::error_code error;
        // The error_code overload reports a failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(folder, error);
    }
    TempProject(const TempProject &) = delete;
    TempProject &operator=(const TempProject &) = delete;

    const std::string &root() const { return folder; }
    std::string file(const std::string &p_relative) const {
        return (std::filesystem::path(folder) / p_relative).string();
    }
    void write(const std::string &p_relative, const std::string &p_text) const {
        const std::filesystem::path path = std::filesystem::path(folder) / p_relative;
        // An ofstream doesn't create missing folders.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << p_text;
    }

private:
    std::string folder;
};
