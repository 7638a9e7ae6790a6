/*
 * Scans script source one line at a time and collects the base class and the exported properties,
 * for GDScript and for C#. Both readers cut the comment, take annotations or attributes off the
 * front of the line, and carry an export mark that stands alone over to the next line with code.
 * The declaration is then split by a regular expression, and declared() turns its name, type text
 * and default text into a ScriptProperty. Since matching works on single lines, a declaration
 * spread over several is not joined.
 */
#include "core/object/script_exports.h"

#include "core/io/text_tokenizer.h"
#include "core/io/variant_parser.h"
#include "core/variant/variant_access.h"

#include <godot_cpp/core/class_db.hpp>

#include <regex>
#include <sstream>
#include <string>

namespace engine {

using godot::PropertyInfo;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

String text_of(const std::string &p_text) {
    return String::utf8(p_text.c_str(), int64_t(p_text.size()));
}

std::string trimmed(const std::string &p_text) {
    // The carriage return is in the set because getline() splits at the newline and leaves it on
    // lines that end in CRLF.
    const size_t begin = p_text.find_first_not_of(" \t\r");
    // Nothing but blanks: substr() would throw if it were given npos as its start.
    if (begin == std::string::npos) {
        return std::string();
    }
    const size_t end = p_text.find_last_not_of(" \t\r");
    return p_text.substr(begin, end - begin + 1);
}

// The line without its comment: from p_mark outside a string to the end.
std::string without_comment(const std::string &p_line, const char *p_mark) {
    // Holds the quote character that opened the current string, or 0 outside one, so an apostrophe
    // inside double quotes closes nothing. For example, var a = "#1" # note keeps the first mark
    // and is cut at the second.
    char quote = 0;
    for (size_t i = 0; i < p_line.size(); i++) {
        const char c = p_line[i];
        if (quote != 0) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                i++;
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (p_line.compare(i, std::char_traits<char>::length(p_mark), p_mark) == 0) {
            return p_line.substr(0, i);
        }
    }
    return p_line;
}

// A plain value in the engine's text syntax ("10.0", "Vector3(1, 2, 3)", "[]"); nil when it is anything else.
bool read_plain_value(const std::string &p_text, Variant &r_value) {
    const String text = text_of(p_text);
    TextTokenizer tokenizer(text);
    VariantParser parser(tokenizer, String());
    TextTokenizer::Token rest;
    // Requiring END after the value is what refuses expressions: "10 + 5" starts with a readable
    // value but has tokens left over. r_value may already be written by then, so it counts only
    // when the result is true.
    return !p_text.empty() && parser.parse(r_value) && tokenizer.next(rest) &&
           rest.type == TextTokenizer::TokenType::END;
}

// What a value of the named type must fit: a built-in type, a typed array, a class the layer knows; any value
// for a name it does not know (a script's own class or enum).
PropertyInfo property_of_type(const StringName &p_name, const std::string &p_type) {
    // Tested before the built-in names because the element type has to reach the hint: Array[int]
    // becomes an ARRAY property with the hint string "int".
    static const std::regex typed_array(R"(^Array\[\s*([A-Za-z_][A-Za-z0-9_]*)\s*\]$)");
    std::smatch match;
    if (std::regex_match(p_type, match, typed_array)) {
        return PropertyInfo(Variant::ARRAY, p_name, godot::PROPERTY_HINT_ARRAY_TYPE, text_of(match.str(1)));
    }
    const String type = text_of(p_type);
    const Variant::Type builtin = VariantAccess::type_named(type);
    // NIL is the answer for a name that is no built-in type, so such a name goes on to the class
    // lookup.
    if (builtin != Variant::NIL) {
        return PropertyInfo(builtin, p_name);
    }
    if (!type.is_empty() && godot::ClassDB::class_exists(StringName(type))) {
        const bool is_node = godot::ClassDB::is_parent_class(StringName(type), "Node");
        return PropertyInfo(Variant::OBJECT, p_name,
                            is_node ? godot::PROPERTY_HINT_NODE_TYPE : godot::PROPERTY_HINT_RESOURCE_TYPE, type);
    }
    // A NIL type alone would read as "no value"; the usage flag is what marks the property as
    // taking any Variant.
    return PropertyInfo(Variant::NIL, p_name, godot::PROPERTY_HINT_NONE, "",
                        godot::PROPERTY_USAGE_DEFAULT | godot::PROPERTY_USAGE_NIL_IS_VARIANT);
}

// A declared property: typed by p_type (inferred from the default when empty), holding p_default's value,
// or its type's zero when the source gives none.
ScriptProperty declared(const std::string &p_name, const std::string &p_type, const std::string &p_default,
                        bool p_inferred) {
    ScriptProperty property;
    Variant value;
    // Three outcomes follow: a readable default is stored, a missing one becomes the type's zero,
    // and one that is present but unreadable, such as a function call, leaves default_value nil.
    // An object property without a default stays nil too.
    const bool has_value = read_plain_value(p_default, value);
    if (p_inferred) {
        property.info = PropertyInfo(has_value ? value.get_type() : Variant::NIL, text_of(p_name));
    } else {
        property.info = property_of_type(text_of(p_name), p_type);
    }
    if (has_value) {
        property.default_value = value;
    } else if (p_default.empty() && property.info.type != Variant::OBJECT) {
        property.default_value = VariantAccess::zero_of(property.info.type);
    }
    return property;
}

// Whether an annotation ("@export_range(0, 1)") makes the var after it exported.
bool exports(const std::string &p_annotation) {
    // rfind() with position 0 is a prefix test, which covers export_range, export_enum and the
    // like. The three excluded names only head a section in the inspector; counting them would
    // export the next plain var.
    return p_annotation.rfind("export", 0) == 0 && p_annotation != "export_group" &&
           p_annotation != "export_subgroup" && p_annotation != "export_category";
}

// Takes the annotations off the front of a line: "@name" and "@name(...)" with balanced parentheses.
std::string strip_annotations(const std::string &p_line, bool &r_exported) {
    size_t at = 0;
    while (at < p_line.size() && p_line[at] == '@') {
        size_t end = at + 1;
        while (end < p_line.size() && (std::isalnum(static_cast<unsigned char>(p_line[end])) || p_line[end] == '_')) {
            end++;
        }
        // The flag is only ever raised here, so a mark carried over from an earlier line, or set
        // by an earlier annotation on this one, survives the later annotations.
        r_exported = r_exported || exports(p_line.substr(at + 1, end - at - 1));
        if (end < p_line.size() && p_line[end] == '(') {
            // Counting depth lets arguments hold their own parentheses: in "@export_range(0,
            // max(1, 2)) var a" the depth goes 1, 2, 1, 0, and the scan ends after the last one.
            int depth = 0;
            for (; end < p_line.size(); end++) {
                depth += p_line[end] == '(' ? 1 : (p_line[end] == ')' ? -1 : 0);
                if (depth == 0) {
                    end++;
                    break;
                }
            }
        }
        at = p_line.find_first_not_of(" \t", end);
        // The line held annotations alone. The empty result tells the caller to keep the mark for
        // the next line.
        if (at == std::string::npos) {
            return std::string();
        }
    }
    return p_line.substr(at);
}

// Splits "var speed: float = 10.0" into the name speed, the mark ":" and the rest "float = 10.0",
// which is then cut at its first "=" into type and default. In the pattern ":=" has to come before
// ":", or the "=" would end up in the rest.
void read_gdscript_var(const std::string &p_declaration, ScriptExports &r_exports) {
    // name, then ": Type", ":=" or "="; a trailing ":" opens the property's getter and setter.
    static const std::regex var(R"(^var\s+([A-Za-z_][A-Za-z0-9_]*)\s*(:=|:|=)?\s*(.*?)\s*:?\s*$)");
    std::smatch match;
    if (!std::regex_match(p_declaration, match, var)) {
        return;
    }
    const std::string name = match.str(1);
    const std::string mark = match.str(2);
    std::string rest = match.str(3);
    if (mark == ":=" || mark == "=") {
        r_exports.properties.push_back(declared(name, std::string(), rest, true));
        return;
    }
    std::string type = rest;
    std::string value;
    const size_t equal = rest.find('=');
    if (equal != std::string::npos) {
        type = trimmed(rest.substr(0, equal));
        value = trimmed(rest.substr(equal + 1));
    }
    // With the mark ":" the type is written out. A bare "var a" has neither type nor value, so it
    // is declared as inferred and ends with type NIL.
    r_exports.properties.push_back(declared(name, type, value, mark.empty() && value.empty() && type.empty()));
}

} // namespace

ScriptExports ScriptExports::read_gdscript(const String &p_source) {
    ScriptExports result;
    // The stream copies the bytes, so the temporary that utf8() returns may go away after this
    // statement.
    std::istringstream lines(p_source.utf8().get_data());
    std::string line;
    bool export_pending = false;
    while (std::getline(lines, line)) {
        // Only the script's own class: inner classes and function bodies are indented.
        if (line.empty() || line[0] == ' ' || line[0] == '\t') {
            continue;
        }
        line = trimmed(without_comment(line, "#"));
        if (line.empty()) {
            continue;
        }
        if (line.rfind("extends ", 0) == 0) {
            const std::string base = trimmed(line.substr(8));
            // A quoted base is a path to another script, not a class name, so base_type keeps its
            // value.
            if (!base.empty() && base[0] != '"') {
                result.base_type = StringName(text_of(base));
            }
            continue;
        }
        bool exported = export_pending;
        const std::string rest = strip_annotations(line, exported);
        if (rest.empty()) {
            export_pending = exported;
            continue;
        }
        // Any other code uses up the pending mark: after "@export" and then a func line, a later
        // var is not exported.
        export_pending = false;
        if (exported && rest.rfind("var ", 0) == 0) {
            read_gdscript_var(rest, result);
        }
    }
    return result;
}

namespace {

std::string csharp_type(const std::string &p_type) {
    static const std::pair<const char *, const char *> aliases[] = {
        {"double", "float"}, {"long", "int"}, {"uint", "int"},  {"ulong", "int"},    {"short", "int"},
        {"ushort", "int"},   {"byte", "int"}, {"sbyte", "int"}, {"string", "String"}};
    // The prefixes come off from the outside in, then the type arguments:
    // Godot.Collections.Array<int> becomes Collections.Array<int>, then Array<int>, then Array.
    // The aliases are compared last because they match whole names.
    std::string type = p_type.rfind("Godot.", 0) == 0 ? p_type.substr(6) : p_type;
    if (type.rfind("Collections.", 0) == 0) {
        type = type.substr(12);
    }
    const size_t generic = type.find('<');
    if (generic != std::string::npos) {
        type = type.substr(0, generic);
    }
    for (const auto &[alias, name] : aliases) {
        if (type == alias) {
            return name;
        }
    }
    return type;
}

// C# writes 10f, 2.5d and new Vector3(1, 2, 3) where the engine's text writes 10, 2.5 and Vector3(1, 2, 3).
std::string csharp_value(const std::string &p_value) {
    // The word boundary limits this to a letter that ends the number, and the second pass drops
    // the keyword: new Vector3(1f, 2f, 3f) becomes Vector3(1, 2, 3), which read_plain_value() can
    // parse.
    static const std::regex suffix(R"((\d)[fFdDmM]\b)");
    static const std::regex constructor(R"(\bnew\s+)");
    return std::regex_replace(std::regex_replace(p_value, suffix, "$1"), constructor, "");
}

} // namespace

ScriptExports ScriptExports::read_csharp(const String &p_source) {
    static const std::regex base(R"(\bclass\s+[A-Za-z_][A-Za-z0-9_]*\s*:\s*(?:Godot\.)?([A-Za-z_][A-Za-z0-9_]*))");
    // On "public float Speed { get; set; } = 10f;" group 1 is float, group 2 Speed, group 3 the
    // accessor block and group 4 the value 10f. Fields have no group 3. The whole line must match,
    // so an accessor block has to close on the line it opens.
    static const std::regex member(
        R"(^(?:(?:public|private|protected|internal|static|readonly|virtual|override|new)\s+)*)"
        R"(([A-Za-z_][A-Za-z0-9_.<>,\[\] ]*?)\s+([A-Za-z_][A-Za-z0-9_]*)\s*(\{[^}]*\})?\s*(?:=\s*([^;]*))?;?\s*$)");
    ScriptExports result;
    std::istringstream lines(p_source.utf8().get_data());
    std::string line;
    bool export_pending = false;
    std::smatch match;
    while (std::getline(lines, line)) {
        line = trimmed(without_comment(line, "//"));
        // The first class with a base wins; the emptiness test keeps later classes in the source
        // from replacing it.
        if (result.base_type.is_empty() && std::regex_search(line, match, base)) {
            result.base_type = StringName(text_of(match.str(1)));
        }
        bool exported = export_pending;
        // Takes attributes off one by one, so "[Export]" may share its line with others and with
        // the member itself.
        while (line.rfind("[", 0) == 0) {
            const size_t close = line.find(']');
            if (close == std::string::npos) {
                break;
            }
            const std::string attribute = trimmed(line.substr(1, close - 1));
            // The exact name or an opening parenthesis is required, which keeps ExportGroup and
            // its relatives from counting.
            exported = exported || attribute == "Export" || attribute.rfind("Export(", 0) == 0;
            line = trimmed(line.substr(close + 1));
        }
        if (line.empty()) {
            export_pending = exported;
            continue;
        }
        export_pending = false;
        // The match refers to characters inside line, so its groups are read before line changes
        // again.
        if (exported && std::regex_match(line, match, member)) {
            result.properties.push_back(
                declared(match.str(2), csharp_type(trimmed(match.str(1))), csharp_value(trimmed(match.str(4))), false));
        }
    }
    return result;
}

} // namespace engine
