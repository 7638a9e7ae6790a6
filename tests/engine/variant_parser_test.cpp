/*
 * Checks how text becomes Variants, both single values and the sections and assignments of a
 * resource file, and which line and message come back for malformed text. For single values,
 * parse() joins a tokenizer and a parser and returns success, value and error together, so that
 * tables of cases can compare them. The section tests call the reader's next() repeatedly until it
 * reports the end or fails. Problems that do not stop parsing are looked up as warnings in the log
 * of the fixture's runtime.
 */
#include "core/io/text_section_reader.h"
#include "core/io/variant_parser.h"
#include "support/log_matchers.h"
#include "support/packed_arrays.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/packed_byte_array.hpp>
#include <godot_cpp/variant/packed_color_array.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>
#include <godot_cpp/variant/packed_float64_array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_int64_array.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>
#include <godot_cpp/variant/packed_vector2_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/plane.hpp>
#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/rect2i.hpp>
#include <godot_cpp/variant/transform2d.hpp>
#include <godot_cpp/variant/vector2i.hpp>
#include <godot_cpp/variant/vector3i.hpp>
#include <godot_cpp/variant/vector4.hpp>
#include <godot_cpp/variant/vector4i.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace godot;

namespace {

std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// Holds copies, so it outlives the parser and tokenizer that filled it. The value has a meaning
// only when ok is true; it stays null if nothing was written to it.
struct Parsed {
    bool ok = false;
    Variant value;
    engine::TextError error;
};

Parsed parse(const char *p_text, engine::VariantParser::ResourceResolver *p_resolver = nullptr) {
    const String text = String::utf8(p_text);
    engine::TextTokenizer tokenizer(text);
    engine::VariantParser parser(tokenizer, "res://value.tres", p_resolver);
    Parsed parsed;
    parsed.ok = parser.parse(parsed.value);
    parsed.error = tokenizer.error();
    return parsed;
}

// Takes Variants so that one call can mix types, as in array_of({1, "a"}). The result has no
// element type; typed arrays are made by passing it to the Array constructor with a type.
Array array_of(std::initializer_list<Variant> p_values) {
    Array array;
    for (const Variant &value : p_values) {
        array.push_back(value);
    }
    return array;
}

// Answers ExtResource("1") and SubResource("box") with strings that name them, and nothing else.
class FakeResolver : public engine::VariantParser::ResourceResolver {
public:
    // Writes r_value on success and r_error on failure, never both. The line number is not used,
    // so the parameter has no name.
    bool resolve(engine::VariantParser::ReferenceKind p_kind, const String &p_id, int, Variant &r_value,
                 String &r_error) override {
        using Kind = engine::VariantParser::ReferenceKind;
        const bool known = (p_kind == Kind::EXT_RESOURCE && p_id == "1") ||
                           (p_kind == Kind::SUB_RESOURCE && p_id == "box") || p_kind == Kind::RESOURCE_PATH;
        if (!known) {
            r_error = "Unknown resource '" + p_id + "'.";
            return false;
        }
        r_value = "resolved " + p_id;
        return true;
    }
};

class VariantParserTest : public ::testing::Test {
protected:
    // New for each test, so warnings from one test do not show up in the count of another. Unlike
    // a fixture that checks the log when it ends, this one leaves that to the tests.
    engine::Runtime runtime;

    VariantParserTest() { runtime.set_echo(false); }
};

TEST_F(VariantParserTest, ReadsEveryLiteralTheEditorWrites) {
    Dictionary dictionary;
    dictionary["deadzone"] = 0.5;
    // Gives the dictionary a second key that is not a string and a nested array as its value, so
    // keys have to be parsed as full values too.
    dictionary[Vector2(1, 2)] = array_of({1, "a"});
    Dictionary empty_dictionary;
    struct Case {
        const char *text;
        Variant expected;
    };
    const Case cases[] = {
        {"0", int64_t(0)},
        {"-42", int64_t(-42)},
        {"9223372036854775807", int64_t(9223372036854775807)},
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"1e-05", 1e-05},
        {"2.5e+10", 2.5e10},
        {"3.0", 3.0},
        {"inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"inf_neg", -std::numeric_limits<double>::infinity()},
        {"true", true},
        {"false", false},
        {"null", Variant()},
        {R"("plain")", "plain"},
        {R"("tab\tline\nquote\" back\\ apostrophe\' bell\a")", "tab\tline\nquote\" back\\ apostrophe' bell\a"},
        {R"("\u00e9\u20ac")", String::utf8("\xc3\xa9\xe2\x82\xac")},
        {R"("\ud83d\ude00 \U01F600")", String::utf8("\xf0\x9f\x98\x80 \xf0\x9f\x98\x80")},
        {"\"two\nlines\"", "two\nlines"},
        {"\"utf-8 \xc3\xa9\"", String::utf8("utf-8 \xc3\xa9")},
        {R"(&"Name")", StringName("Name")},
        {R"(NodePath("Car/Body:position"))", NodePath("Car/Body:position")},
        {"Vector2(1, -2.5)", Vector2(1, -2.5f)},
        {"Vector2i(3, -4)", Vector2i(3, -4)},
        {"Vector3(0, 1e+06, -0.5)", Vector3(0, 1e6f, -0.5f)},
        {"Vector3i(1, 2, 3)", Vector3i(1, 2, 3)},
        {"Vector4(1, 2, 3, 4)", Vector4(1, 2, 3, 4)},
        {"Vector4i(1, 2, 3, 4)", Vector4i(1, 2, 3, 4)},
        {"Rect2(1, 2, 3, 4)", Rect2(1, 2, 3, 4)},
        {"Rect2i(1, 2, 3, 4)", Rect2i(1, 2, 3, 4)},
        {"Transform2D(1, 2, 3, 4, 5, 6)", Transform2D(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6))},
        {"Plane(0, 1, 0, 2)", Plane(Vector3(0, 1, 0), 2)},
        {"Quaternion(0, 0, 0, 1)", Quaternion(0, 0, 0, 1)},
        {"AABB(-1, -2, -3, 2, 4, 6)", AABB(Vector3(-1, -2, -3), Vector3(2, 4, 6))},
        {"Basis(1, 2, 3, 4, 5, 6, 7, 8, 9)", Basis(1, 2, 3, 4, 5, 6, 7, 8, 9)},
        {"Color(1, 0.5, 0, 1)", Color(1, 0.5f, 0, 1)},
        {"Color(1, 0.5, 0)", Color(1, 0.5f, 0, 1)},
        {"[]", Array()},
        {"[1, \"two\", [3.0], ]", array_of({1, "two", array_of({3.0})})},
        {"{}", empty_dictionary},
        {"{\n\"deadzone\": 0.5,\nVector2(1, 2): [1, \"a\"]\n}", dictionary},
        {"PackedByteArray(0, 255)", packed<PackedByteArray, int64_t>({0, 255})},
        {"PackedInt32Array(-1, 2147483647)", packed<PackedInt32Array, int64_t>({-1, 2147483647})},
        {"PackedInt64Array(9223372036854775807)", packed<PackedInt64Array, int64_t>({9223372036854775807})},
        {"PackedFloat32Array(0.5, 1)", packed<PackedFloat32Array, double>({0.5, 1.0})},
        {"PackedFloat64Array(0.1)", packed<PackedFloat64Array, double>({0.1})},
        {"PackedFloat32Array()", PackedFloat32Array()},
        {R"(PackedStringArray("4.2", "Forward Plus"))", packed<PackedStringArray, String>({"4.2", "Forward Plus"})},
        {"PackedVector2Array(0, 1, 2, 3)", packed<PackedVector2Array, Vector2>({Vector2(0, 1), Vector2(2, 3)})},
        {"PackedVector3Array(0, 0, 0, 1, 2, 3)",
         packed<PackedVector3Array, Vector3>({Vector3(0, 0, 0), Vector3(1, 2, 3)})},
        {"PackedColorArray(1, 0, 0, 1)", packed<PackedColorArray, Color>({Color(1, 0, 0, 1)})},
        {R"(Array[StringName]([&"A", &"B"]))",
         Array(array_of({StringName("A"), StringName("B")}), Variant::STRING_NAME, StringName(), Variant())},
        {"Array[int]([1, 2])", Array(array_of({1, 2}), Variant::INT, StringName(), Variant())},
    };
    for (const Case &c : cases) {
        const Parsed parsed = parse(c.text);
        // Stops at the first text that fails to parse, since there is no value to compare then,
        // and shows the parser's own message.
        ASSERT_TRUE(parsed.ok) << c.text << ": " << text(parsed.error.message);
        // Compared on its own so that a number read as the wrong kind, such as 3.0 as an integer,
        // is reported as a type mismatch and not just as a different value.
        EXPECT_EQ(parsed.value.get_type(), c.expected.get_type()) << c.text;
        EXPECT_TRUE(parsed.value == c.expected) << c.text << " gave " << text(parsed.value.stringify());
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

// Asks the arrays for their element type directly, which comparing their contents would not make
// plain.
TEST_F(VariantParserTest, TypedArraysKeepTheirElementType) {
    const Array names = parse(R"(Array[StringName]([&"A"]))").value;
    EXPECT_TRUE(names.is_typed());
    EXPECT_EQ(names.get_typed_builtin(), uint32_t(Variant::STRING_NAME));
    const Array nodes = parse("Array[Node]([null])").value;
    // For a class the built-in type is just OBJECT, and the class name is stored beside it. The
    // null element shows that an empty reference is allowed in such an array.
    EXPECT_EQ(nodes.get_typed_builtin(), uint32_t(Variant::OBJECT));
    EXPECT_EQ(nodes.get_typed_class_name(), StringName("Node"));
    // NaN is not equal even to itself, so it cannot stand in a table that compares with == and is
    // checked here with isnan.
    const double not_a_number = parse("nan").value;
    EXPECT_TRUE(std::isnan(not_a_number));
}

// The editor writes a basis by rows: rotating 90 degrees about Y gives x axis (0, 0, -1), z axis (1, 0, 0).
TEST_F(VariantParserTest, Transform3DListsTheBasisRowsThenTheOrigin) {
    // The first nine numbers are three rows: (-4.4e-08, 0, 1), (0, 1, 0) and (-1, 0, -4.4e-08).
    // The x axis is the first column, so it takes the first number of each row and comes out near
    // (0, 0, -1).
    const Transform3D transform = parse("Transform3D(-4.37114e-08, 0, 1, 0, 1, 0, -1, 0, -4.37114e-08, 5, 6, 7)").value;
    // Tells rows from columns: were the numbers read as columns, z of the first one would be 1
    // instead of -1, a rotation the other way. The tolerance covers the tiny remainders in the
    // text.
    EXPECT_NEAR(transform.basis.get_column(0).z, -1, 1e-6);
    EXPECT_NEAR(transform.basis.get_column(2).x, 1, 1e-6);
    EXPECT_EQ(transform.basis.get_column(1), Vector3(0, 1, 0));
    EXPECT_EQ(transform.origin, Vector3(5, 6, 7));
    // Builds the same transform from an axis and an angle, as a check that does not depend on the
    // order of the numbers.
    const Transform3D expected(Basis(Vector3(0, 1, 0), Math_PI / 2), Vector3(5, 6, 7));
    EXPECT_TRUE(transform.is_equal_approx(expected));
}

TEST_F(VariantParserTest, ObjectsAreMadeWithTheirPropertiesAndUnknownClassesReadAsNull) {
    // The adjacent raw strings join into one object text. It includes properties that hold their
    // defaults, an empty name and a null script, which must all be accepted.
    const Parsed key = parse(R"(Object(InputEventKey,"resource_local_to_scene":false,"resource_name":"",)"
                             R"("device":-1,"window_id":0,"alt_pressed":false,"shift_pressed":false,)"
                             R"("ctrl_pressed":false,"meta_pressed":false,"pressed":false,"keycode":0,)"
                             R"("physical_keycode":87,"key_label":0,"unicode":119,"echo":false,"script":null))");
    ASSERT_TRUE(key.ok) << text(key.error.message);
    // The reference is empty if the object is of another class, so validity is checked before it
    // is used. It also keeps the event alive alongside the Variant.
    const Ref<InputEventKey> event = key.value;
    ASSERT_TRUE(event.is_valid());
    // 87 is the code of the capital letter W, which the key constant shares, while the 119 below
    // is the character code of the small w.
    EXPECT_EQ(event->get_physical_keycode(), KEY_W);
    EXPECT_EQ(event->get_unicode(), 119);
    EXPECT_EQ(event->get_device(), -1);

    // An inert class keeps its properties.
    const Parsed joypad = parse(R"(Object(InputEventJoypadButton,"button_index":3,"pressed":false))");
    ASSERT_TRUE(joypad.ok);
    const Ref<InputEvent> button = joypad.value;
    ASSERT_TRUE(button.is_valid());
    // The reference has the base type InputEvent, so the actual class and its property are asked
    // for by name.
    EXPECT_TRUE(button->is_class("InputEventJoypadButton"));
    EXPECT_EQ(button->get("button_index"), Variant(int64_t(3)));

    const Parsed unknown = parse(R"(Object(InputEventGizmo,"button_index":0,"pressed":false))");
    ASSERT_TRUE(unknown.ok);
    // An unknown class must not cost the rest of a file: the parse succeeds, the value is null and
    // a warning says so.
    EXPECT_EQ(unknown.value.get_type(), Variant::NIL);
    const std::vector<std::string> warnings = log_texts(runtime, engine::LogLine::Kind::Warning);
    // The log covers all three parses, so a count of one also shows that the two known classes
    // gave no warning. It is an ASSERT because the first element is read next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "res://value.tres:1: Cannot make an object of class 'InputEventGizmo'; it is read as null.");
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(VariantParserTest, ReferencesGoToTheResolver) {
    FakeResolver resolver;
    EXPECT_EQ(parse(R"(ExtResource("1"))", &resolver).value, Variant("resolved 1"));
    EXPECT_EQ(parse(R"(SubResource("box"))", &resolver).value, Variant("resolved box"));
    EXPECT_EQ(parse(R"(Resource("res://old.tres"))", &resolver).value, Variant("resolved res://old.tres"));
    const Parsed unknown = parse("[1,\nExtResource(\"9\")]", &resolver);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error.line, 2);
    EXPECT_EQ(text(unknown.error.message), "Unknown resource '9'.");
    // With no resolver the same text that worked above is an error, not a silent null.
    EXPECT_FALSE(parse(R"(ExtResource("1"))").ok);
}

TEST_F(VariantParserTest, MalformedValuesSayWhereAndWhy) {
    struct Case {
        const char *text;
        int line;
        // Compared in full, so any change to the wording in the parser has to be made here too.
        const char *message;
    };
    // Limits are tried with values beyond them: twenty nines exceed the 64-bit maximum of
    // 9223372036854775807, 3000000000 exceeds the 32-bit maximum of 2147483647, and 256 is one
    // more than a byte holds. Elements are counted from 0, so in [1, "x"] the string is element 1.
    // A minus sign has to touch what it negates, so "- inf" fails at the sign.
    const Case cases[] = {
        {"1.2.3", 1, "Invalid number '1.2.3'."},
        {"12abc", 1, "Invalid number '12abc'."},
        {"1e", 1, "Invalid number '1e'."},
        {"-", 1, "Invalid number '-'."},
        {"- inf", 1, "Invalid number '-'."},
        {"99999999999999999999", 1, "Integer '99999999999999999999' is out of range."},
        {"\"never\nclosed", 1, "Unterminated string."},
        {R"("bad \q escape")", 1, "Invalid escape sequence."},
        {R"("\u12")", 1, "Malformed hex constant in string."},
        {R"("\ud800 alone")", 1, "Invalid UTF-16 sequence in string: unpaired lead surrogate."},
        {R"("\udc00")", 1, "Invalid Unicode code point in string."},
        {"[1, 2", 1, "Expected ',' or ']' in an array, found the end of the file."},
        {"[1, ", 1, "Expected a value, found the end of the file."},
        {"[1\n2]", 2, "Expected ',' or ']' in an array, found a number."},
        {"{\"a\" 1}", 1, "Expected ':' after a dictionary key, found a number."},
        {"Vector3(1, 2)", 1, "Expected 3 arguments for Vector3, found 2."},
        {"Vector3(1, \"2\", 3)", 1, "Expected a number in Vector3(...), found a string."},
        {"Vector2i(1.5, 2)", 1, "Expected an integer in Vector2i(...), found a number."},
        {"Vector3i(1, 2, 3000000000)", 1, "Integer 3000000000 is out of range for Vector3i."},
        {"PackedByteArray(256)", 1, "Integer 256 is out of range for PackedByteArray."},
        {"PackedVector3Array(1, 2)", 1, "PackedVector3Array needs a multiple of 3 numbers, found 2."},
        {"PackedStringArray(1)", 1, "Expected a string in PackedStringArray, found a number."},
        {"PackedNonsenseArray()", 1, "Unknown value 'PackedNonsenseArray'."},
        {"Array[int]([1, \"x\"])", 1, "Element 1 of Array[int] is String."},
        {"Array[Nonsense]([])", 1, "Unknown array element type 'Nonsense'."},
        {"Transform3D(1, 0, 0)", 1, "Expected 12 arguments for Transform3D, found 3."},
        {"Spaceship(1)", 1, "Unknown value 'Spaceship'."},
        {"@", 1, "Unexpected character '@'."},
        {"&name", 1, "Expected a string after '&'."},
        {"Object(InputEventKey \"a\": 1)", 1, "Expected ',' or ')' in Object(...), found a string."},
        {"", 1, "Expected a value, found the end of the file."},
    };
    for (const Case &c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.error.line, c.line) << c.text;
        EXPECT_EQ(text(parsed.error.message), c.message) << c.text;
    }
}

TEST_F(VariantParserTest, DeepNestingIsRefusedRatherThanOverflowingTheStack) {
    // The brackets balance, so depth is the one thing wrong with this text. Both strings are named
    // variables because parse() takes a bare pointer that must stay valid during the call.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Parsed parsed = parse(deep.c_str());
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(text(parsed.error.message), "Values are nested too deeply.");
    // Guards the other side: a limit set so low that 100 levels fail would reject text that should
    // be read.
    const std::string allowed = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(parse(allowed.c_str()).ok);
}

TEST_F(VariantParserTest, SectionsAndAssignmentsComeOneEntryAtATime) {
    const String file = String::utf8("; comment\n"
                                     "config_version=5\n"
                                     "\n"
                                     "[node name=\"Car\" type=\"Node3D\" groups=[\"a\", \"b\"]] ; why\n"
                                     "metadata/tag = \"x\"\n"
                                     "\"quoted key\" = {\n"
                                     "\"a\": 1\n"
                                     "}\n"
                                     "next/key = 2\n");
    engine::TextSectionReader reader(file, "res://x.tscn");
    using Kind = engine::TextSectionReader::Entry::Kind;
    struct Expected {
        Kind kind;
        int line;
        const char *name;
    };
    const Expected expected[] = {
        {Kind::ASSIGNMENT, 2, "config_version"}, {Kind::SECTION, 4, "node"},
        {Kind::ASSIGNMENT, 5, "metadata/tag"},   {Kind::ASSIGNMENT, 6, "quoted key"},
        {Kind::ASSIGNMENT, 9, "next/key"},       {Kind::END, 10, ""},
    };
    // One entry is reused for all calls, so next() has to replace what the previous call left; the
    // end, for instance, must come with an empty name.
    engine::TextSectionReader::Entry entry;
    for (const Expected &e : expected) {
        // Reaching the end also returns true; false means an error, after which the entry must not
        // be read.
        ASSERT_TRUE(reader.next(entry)) << text(reader.error().message);
        EXPECT_EQ(entry.kind, e.kind) << e.name;
        EXPECT_EQ(entry.line, e.line) << e.name;
        EXPECT_EQ(text(entry.name), e.name);
        if (e.kind == Kind::SECTION) {
            EXPECT_EQ(entry.get("name"), Variant("Car"));
            EXPECT_EQ(entry.get("groups"), Variant(array_of({"a", "b"})));
            // Asking with has() tells an attribute that is not there from one whose value is null.
            EXPECT_FALSE(entry.has("parent"));
        }
    }
}

TEST_F(VariantParserTest, MalformedSectionsSayWhereAndWhy) {
    struct Case {
        const char *text;
        int line;
        const char *message;
    };
    const Case cases[] = {
        {"[node name=\"A\"\nposition = 1\n", 1, "Expected ']' at the end of the [node] line."},
        {"\n[node name=\"A\"", 2, "Expected ']' at the end of the [node] line."},
        {"[node name=]", 1, "Expected a value, found ']'."},
        {"[node name \"A\"]", 1, "Expected '=' after the attribute 'name'."},
        {"[]", 1, "Expected a section name after '['."},
        {"[node 5]", 1, "Expected an attribute name or ']' in the [node] line."},
        {"key value\n", 1, "Expected '=' after 'key value'."},
        {" = 1\n", 1, "Expected a name before '='."},
        {"key =\n", 2, "Expected a value, found the end of the file."},
    };
    for (const Case &c : cases) {
        const String file(c.text);
        engine::TextSectionReader reader(file, "res://x.tscn");
        engine::TextSectionReader::Entry entry;
        bool ok = true;
        // The condition does the work. While next() succeeds the loop goes on until an END entry,
        // which leaves ok true; when it fails, the assignment sets ok to false and also ends the
        // loop. Valid entries may therefore come before the faulty one.
        while (ok && (reader.next(entry) ? entry.kind != engine::TextSectionReader::Entry::Kind::END : (ok = false))) {
        }
        // Still true here means the reader got to the end and accepted text it should have
        // refused.
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(reader.error().line, c.line) << c.text;
        EXPECT_EQ(text(reader.error().message), c.message) << c.text;
    }
}

} // namespace
