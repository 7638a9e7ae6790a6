#include "core/string/string_split.h"

namespace engine {

// The engine's split: an empty string gives [""] (or [] without empty parts); an empty
// delimiter splits into single characters; with maxsplit > 0 the last part holds the rest.
std::vector<godot::String> split(const godot::String &p_text, const godot::String &p_delimiter, bool p_allow_empty,
                                 int64_t p_maxsplit) {
    std::vector<godot::String> ret;
    if (p_text.is_empty()) {
        if (p_allow_empty) {
            ret.emplace_back();
        }
        return ret;
    }
    const int64_t len = p_text.length();
    int64_t from = 0;
    while (true) {
        int64_t end = p_delimiter.is_empty() ? from + 1 : p_text.find(p_delimiter, from);
        if (end < 0) {
            end = len;
        }
        if (p_allow_empty || end > from) {
            if (p_maxsplit > 0 && static_cast<int64_t>(ret.size()) == p_maxsplit) {
                ret.push_back(p_text.substr(from));
                break;
            }
            ret.push_back(p_text.substr(from, end - from));
        }
        if (end == len) {
            break;
        }
        from = end + p_delimiter.length();
    }
    return ret;
}

bool split_indexed_property(const godot::String &p_name, const godot::String &p_prefix, int64_t &r_index,
                            godot::String &r_what) {
    const godot::String start = p_prefix + "/";
    if (!p_name.begins_with(start)) {
        return false;
    }
    const int64_t slash = p_name.find("/", start.length());
    if (slash < 0) {
        return false;
    }
    r_index = p_name.substr(start.length(), slash - start.length()).to_int();
    r_what = p_name.substr(slash + 1);
    return true;
}

} // namespace engine
