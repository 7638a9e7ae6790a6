#pragma once

#include <engine/runtime.hpp>

#include <string>
#include <vector>

// The texts of the runtime log lines of one kind, in order.
inline std::vector<std::string> log_texts(const engine::Runtime &runtime, engine::LogLine::Kind kind) {
    std::vector<std::string> texts;
    for (const engine::LogLine &line : runtime.log()) {
        if (line.kind == kind) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

inline std::vector<std::string> error_texts(const engine::Runtime &runtime) {
    return log_texts(runtime, engine::LogLine::Kind::Error);
}
