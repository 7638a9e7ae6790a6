/*
 * Walks the sections of a text scene or resource once and warns where its uids or load_steps
 * differ from what the editor writes. The first section is taken as the header; the ext_resource
 * and sub_resource sections after it are counted. The count is held against the header's
 * load_steps only once the whole text has been read, so a text that breaks off can give uid
 * warnings but none about load_steps.
 */
#include "main/editor_form_check.h"

#include "core/io/read_diagnostics.h"
#include "core/io/resource_uid_table.h"
#include "core/io/text_section_reader.h"

namespace engine {

using godot::String;
using godot::Variant;

namespace {

// Only the sections matter here: every reference reads as null.
class NullReferences : public VariantParser::ResourceResolver {
public:
    // Succeeds for any reference without looking it up, so the walk needs none of the files that
    // the text refers to.
    bool resolve(VariantParser::ReferenceKind, const String &, int, Variant &r_value, String &) override {
        r_value = Variant();
        return true;
    }
};

void check_uid(const TextSectionReader::Entry &p_section, const String &p_path) {
    const Variant value = p_section.get("uid");
    // A uid that is absent or not a string is passed over without a warning.
    if (value.get_type() != Variant::STRING) {
        return;
    }
    String uid = value; // not const: the binding adds a literal only to a non-const String
    const int64_t id = ResourceUidTable::text_to_id(uid);
    if (id == ResourceUidTable::INVALID_ID) {
        ReadDiagnostics::warning(p_path, p_section.line,
                                 uid + " is no uid the engine reads: it takes only a-z and 0-9 after uid://.");
        return;
    }
    // Going from text to id and back gives the one spelling the editor uses, so another spelling
    // of the same id shows up as a difference.
    const String canonical = ResourceUidTable::id_to_text(id);
    if (uid != canonical) {
        ReadDiagnostics::warning(p_path, p_section.line,
                                 uid +
                                     " is not in the editor's form (base 34, digits a-y then 0-8): the editor "
                                     "writes its id as " +
                                     canonical + ".");
    }
}

// The editor writes one step per ext_resource and sub_resource and one for the file's own resource, and leaves
// load_steps out when that makes 1.
void check_load_steps(const TextSectionReader::Entry &p_header, int p_resource_sections, const String &p_path) {
    // Two ext_resource sections and one sub_resource give 3 + 1 = 4; a file with neither gives 1,
    // the case where load_steps is left out.
    const int64_t expected = p_resource_sections + 1;
    const Variant written = p_header.get("load_steps");
    const String count =
        " (one more than its " + String::num_int64(p_resource_sections) + " ext_resource and sub_resource sections)";
    if (written.get_type() == Variant::NIL) {
        if (expected > 1) {
            ReadDiagnostics::warning(p_path, p_header.line,
                                     "The header has no load_steps; the editor writes load_steps=" +
                                         String::num_int64(expected) + count + ".");
        }
        return;
    }
    // With no such sections any written value is reported, even the correct number 1.
    if (expected == 1) {
        ReadDiagnostics::warning(p_path, p_header.line,
                                 "The header has load_steps=" + written.stringify() +
                                     "; the editor leaves it out of a file with no ext_resource or sub_resource.");
    } else if (written.get_type() != Variant::INT || int64_t(written) != expected) {
        // The type is tested before the value is converted, so a load_steps that is no integer is
        // reported whatever it would convert to.
        ReadDiagnostics::warning(p_path, p_header.line,
                                 "The header has load_steps=" + written.stringify() +
                                     "; the editor writes load_steps=" + String::num_int64(expected) + count + ".");
    }
}

} // namespace

void EditorFormCheck::check(const String &p_text, const String &p_path) {
    using Kind = TextSectionReader::Entry::Kind;
    NullReferences references;
    TextSectionReader reader(p_text, p_path, &references);
    TextSectionReader::Entry header;
    int resource_sections = 0;
    for (TextSectionReader::Entry entry; true;) {
        if (!reader.next(entry)) {
            return; // malformed: its reader reports it
        }
        if (entry.kind == Kind::END) {
            break;
        }
        if (entry.kind != Kind::SECTION) {
            continue;
        }
        // A header still of kind END means that no section has been seen yet; this relies on END
        // being the kind of a new Entry. The first section is never counted, whatever its name.
        if (header.kind == Kind::END) {
            header = entry;
            check_uid(entry, p_path);
        } else if (entry.name == "ext_resource" || entry.name == "sub_resource") {
            resource_sections++;
            check_uid(entry, p_path);
        }
    }
    if (header.kind == Kind::SECTION) {
        check_load_steps(header, resource_sections, p_path);
    }
}

} // namespace engine
