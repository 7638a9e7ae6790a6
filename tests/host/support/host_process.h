#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// What a run may not exceed, as the shell's limits set them.
struct HostLimits {
    // Killed with SIGKILL after this many seconds; 0 for no limit.
    int kill_after_seconds = 0;
    // Writes past this many 512-byte blocks fail, as on a full disk; 0 for no limit.
    int file_size_blocks = 0;
};

// rovanel-play run as a user runs it, with what it printed on each stream and its exit status.
struct HostProcess {
    int status = -1;
    // The signal that ended it, or 0.
    int signal = 0;
    std::string out;
    std::string err;

    static HostProcess run(const std::vector<std::string> &arguments, const HostLimits &limits = HostLimits()) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        static int runs = 0;
        const std::string stamp = std::to_string(getpid()) + "-" + std::to_string(runs++);
        const std::string out_file = (folder / ("rovanel-host-out-" + stamp)).string();
        const std::string err_file = (folder / ("rovanel-host-err-" + stamp)).string();
        std::string command;
        if (limits.file_size_blocks > 0) {
            // An ignored SIGXFSZ stays ignored across exec: the write fails instead of killing the process.
            command += "ulimit -f " + std::to_string(limits.file_size_blocks) + "; trap '' XFSZ; ";
        }
        command += "exec ";
        if (limits.kill_after_seconds > 0) {
            command += "timeout -s KILL " + std::to_string(limits.kill_after_seconds) + " ";
        }
        command += quoted(ROVANEL_PLAY);
        for (const std::string &argument : arguments) {
            command += " " + quoted(argument);
        }
        command += " >" + quoted(out_file) + " 2>" + quoted(err_file) + " </dev/null";
        HostProcess process;
        const int raw = std::system(command.c_str());
        process.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        process.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        process.out = read(out_file);
        process.err = read(err_file);
        std::filesystem::remove(out_file);
        std::filesystem::remove(err_file);
        return process;
    }

    static std::string read(const std::string &file) {
        // A file that cannot be opened gives an empty string, not an error.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<std::string> lines(const std::string &text) {
        std::vector<std::string> found;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            found.push_back(line);
        }
        return found;
    }

private:
    static std::string quoted(const std::string &text) {
        std::string result = "'";
        for (const char c : text) {
            // A quote cannot be escaped inside single quotes, so it closes them, adds \' and
            // reopens them: it's becomes 'it'\''s'.
            result += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return result + "'";
    }
};
