#include "core/object/engine_api.h"

#include "core/io/text_tokenizer.h"
#include "core/io/variant_parser.h"
#include "core/object/engine_api_tables.h"
#include "core/variant/variant_access.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

using godot::PropertyInfo;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

// One table: its columns by name, and its rows. The fields point into the built-in text, which lives as long
// as the program, so reading a table copies no text.
class Table {
public:
    explicit Table(const char *p_name) {
        const char *text = nullptr;
        for (const EngineApiTable *table = ENGINE_API_TABLES; table->name != nullptr; table++) {
            if (std::strcmp(table->name, p_name) == 0) {
                text = table->text;
            }
        }
        CRASH_COND_MSG(text == nullptr, (std::string("The engine table ") + p_name + " is not built in.").c_str());
        std::string_view rest(text);
        rows.reserve(static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')));
        bool header = true;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.empty()) {
                continue;
            }
            if (header) {
                columns = fields(line);
                header = false;
            } else {
                rows.push_back(fields(line));
            }
        }
    }

    size_t size() const { return rows.size(); }

    // The row's field in the named column; empty when the row is short.
    String get(size_t p_row, const char *p_column) const {
        const std::string_view field = raw(p_row, p_column);
        return field.empty() ? String() : String::utf8(field.data(), static_cast<int64_t>(field.size()));
    }

    StringName get_name(size_t p_row, const char *p_column) const {
        const std::string_view field = raw(p_row, p_column);
        return field.empty() ? StringName() : StringName(String::utf8(field.data(), static_cast<int64_t>(field.size())));
    }

    bool is(size_t p_row, const char *p_column, std::string_view p_value) const {
        return raw(p_row, p_column) == p_value;
    }

private:
    std::vector<std::string_view> columns;
    std::vector<std::vector<std::string_view>> rows;

    std::string_view raw(size_t p_row, const char *p_column) const {
        for (size_t column = 0; column < columns.size(); column++) {
            if (columns[column] == p_column) {
                const std::vector<std::string_view> &row = rows[p_row];
                return column < row.size() ? row[column] : std::string_view();
            }
        }
        CRASH_NOW_MSG((std::string("An engine table has no column ") + p_column + ".").c_str());
        return std::string_view();
    }

    static std::vector<std::string_view> fields(std::string_view p_line) {
        std::vector<std::string_view> result;
        result.reserve(static_cast<size_t>(std::count(p_line.begin(), p_line.end(), '\t')) + 1);
        while (true) {
            const size_t tab = p_line.find('\t');
            result.push_back(p_line.substr(0, tab));
            if (tab == std::string_view::npos) {
                return result;
            }
            p_line = p_line.substr(tab + 1);
        }
    }
};

EngineApi::PropertyRow property_row(const Table &p_table, size_t p_row) {
    EngineApi::PropertyRow row;
    row.class_name = p_table.get_name(p_row, "class");
    row.name = p_table.get_name(p_row, "property");
    row.type = p_table.get(p_row, "type");
    row.enum_name = p_table.get(p_row, "enum");
    row.default_text = p_table.get(p_row, "default");
    row.setter = p_table.get_name(p_row, "setter");
    row.getter = p_table.get_name(p_row, "getter");
    return row;
}

// Classes in the order given, each moved after its parent.
void order_parents_first(const StringName &p_name, const std::map<StringName, EngineApi::ClassRow> &p_rows,
                         std::set<StringName> &r_placed, std::vector<EngineApi::ClassRow> &r_ordered) {
    const auto found = p_rows.find(p_name);
    if (found == p_rows.end() || !r_placed.insert(p_name).second) {
        return;
    }
    order_parents_first(found->second.parent, p_rows, r_placed, r_ordered);
    r_ordered.push_back(found->second);
}

} // namespace

const EngineApi &EngineApi::get() {
    static const EngineApi api;
    return api;
}

EngineApi::EngineApi() {
    read_enums();
    read_classes();
    read_properties();
}

void EngineApi::read_enums() {
    const Table constants("api_4_2/enums.tsv");
    for (size_t i = 0; i < constants.size(); i++) {
        const String owner = constants.get(i, "class");
        const String name = owner == "@GlobalScope" ? constants.get(i, "enum") : owner + String(".") + constants.get(i, "enum");
        String &hint = enum_hints[name];
        hint += (hint.is_empty() ? "" : ",") + constants.get(i, "constant") + ":" + constants.get(i, "value");
    }
    const Table flags("layer_api/bitfields.tsv");
    for (size_t i = 0; i < flags.size(); i++) {
        bitfields.insert(flags.get(i, "enum"));
    }
}

void EngineApi::read_classes() {
    std::set<StringName> abstract;
    const Table abstract_table("layer_api/abstract.tsv");
    for (size_t i = 0; i < abstract_table.size(); i++) {
        abstract.insert(abstract_table.get_name(i, "class"));
    }
    std::map<StringName, ClassRow> rows;
    std::vector<StringName> order;
    const auto add = [&](const Table &p_table, bool p_layer) {
        for (size_t i = 0; i < p_table.size(); i++) {
            ClassRow row;
            row.name = p_table.get_name(i, "class");
            row.parent = p_table.get_name(i, "parent");
            row.is_abstract = abstract.count(row.name) != 0;
            row.checked = !p_layer || p_table.is(i, "checked", "yes");
            if (rows.emplace(row.name, row).second) {
                order.push_back(row.name);
            }
        }
    };
    add(Table("api_4_2/classes.tsv"), false);
    add(Table("layer_api/classes.tsv"), true);
    std::set<StringName> placed;
    for (const StringName &name : order) {
        order_parents_first(name, rows, placed, class_rows);
    }
}

void EngineApi::read_properties() {
    std::unordered_map<NamePair, StringName, NamePairHash> renamed;
    const Table renames("layer_api/renamed.tsv");
    for (size_t i = 0; i < renames.size(); i++) {
        renamed[{renames.get_name(i, "class"), renames.get_name(i, "property")}] = renames.get_name(i, "property_4_2");
    }
    std::unordered_set<NamePair, NamePairHash> known;
    std::unordered_map<NamePair, int, NamePairHash> setter_uses;
    const auto add = [&](const Table &p_table, bool p_needs_getter) {
        for (size_t i = 0; i < p_table.size(); i++) {
            PropertyRow row = property_row(p_table, i);
            // Without a getter a header-only pair is a method (set_process), not a property.
            if (p_needs_getter && (row.setter.is_empty() || row.getter.is_empty())) {
                continue;
            }
            const auto rename = renamed.find({row.class_name, row.name});
            if (rename != renamed.end()) {
                row.name = rename->second;
            }
            if (known.insert({row.class_name, row.name}).second) {
                setter_uses[{row.class_name, row.setter}]++;
                property_rows.push_back(std::move(row));
            }
        }
    };
    add(Table("api_4_2/properties.tsv"), false);
    add(Table("api_4_2/header_only.tsv"), true);
    add(Table("layer_api/properties.tsv"), false);
    for (const auto &[setter, uses] : setter_uses) {
        if (uses > 1 && !setter.second.is_empty()) {
            indexed_setters.insert(setter);
        }
    }
    const Table newer("api_4_2/newer.tsv");
    for (size_t i = 0; i < newer.size(); i++) {
        newer_rows.push_back(property_row(newer, i));
    }
    const Table patterns("layer_api/patterns.tsv");
    for (size_t i = 0; i < patterns.size(); i++) {
        pattern_rows.push_back(
            PatternRow{patterns.get(i, "class"), patterns.get(i, "pattern"), patterns.get(i, "type")});
    }
}

PropertyInfo EngineApi::property_info(const StringName &p_name, const String &p_type, const String &p_enum) const {
    if (p_type.is_empty()) {
        return PropertyInfo(Variant::NIL, p_name, godot::PROPERTY_HINT_NONE, "",
                            godot::PROPERTY_USAGE_DEFAULT | godot::PROPERTY_USAGE_NIL_IS_VARIANT);
    }
    if (p_type.ends_with("[]")) {
        return PropertyInfo(Variant::ARRAY, p_name, godot::PROPERTY_HINT_ARRAY_TYPE,
                            p_type.substr(0, p_type.length() - 2));
    }
    const Variant::Type builtin = VariantAccess::type_named(p_type);
    if (builtin == Variant::NIL) {
        const bool is_node = godot::ClassDB::is_parent_class(StringName(p_type), "Node");
        return PropertyInfo(Variant::OBJECT, p_name,
                            is_node ? godot::PROPERTY_HINT_NODE_TYPE : godot::PROPERTY_HINT_RESOURCE_TYPE, p_type);
    }
    const auto hint = p_enum.is_empty() ? enum_hints.end() : enum_hints.find(p_enum);
    if (builtin == Variant::INT && hint != enum_hints.end()) {
        const bool flags = bitfields.count(p_enum) != 0;
        return PropertyInfo(Variant::INT, p_name, flags ? godot::PROPERTY_HINT_FLAGS : godot::PROPERTY_HINT_ENUM,
                            hint->second);
    }
    return PropertyInfo(builtin, p_name);
}

Variant EngineApi::default_value(const PropertyRow &p_row, const PropertyInfo &p_info) const {
    if (p_row.default_text.is_empty()) {
        return VariantAccess::zero_of(p_info.type);
    }
    TextTokenizer tokenizer(p_row.default_text);
    VariantParser parser(tokenizer, String());
    Variant value;
    ERR_FAIL_COND_V_MSG(!parser.parse(value), VariantAccess::zero_of(p_info.type),
                        "The engine's tables give " + String(p_row.class_name) + "." + String(p_row.name) +
                            " a default that does not read: " + p_row.default_text);
    return VariantAccess::in_type(value, p_info.type);
}

bool EngineApi::is_indexed(const PropertyRow &p_row) const {
    return indexed_setters.count({p_row.class_name, p_row.setter}) != 0;
}

} // namespace engine
