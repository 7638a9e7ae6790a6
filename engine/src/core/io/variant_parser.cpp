/*
 * Turns tokens from a TextTokenizer into Variants by recursive descent: parse looks at one token
 * and hands brackets to parse_nested and names to parse_identifier, which call parse again for the
 * values inside. A name is tried as a constant, then in the maths tables, then as a packed array,
 * and last as one of the special forms such as Array[...], Object(...) or a resource reference.
 * Bracketed and parenthesised lists mostly run through parse_list, which owns the comma handling,
 * while a callback reads each element. Errors are recorded in the shared tokenizer and travel up
 * as a false return, so a caller must stop at the first false and not use the value.
 */
#include "core/io/variant_parser.h"

#include "core/io/read_diagnostics.h"
#include "core/object/property_assigner.h"
#include "core/variant/variant_access.h"

#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/class_db.hpp>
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

#include <cstdint>
#include <limits>

namespace engine {

using godot::Array;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

// Deeper nesting than any editor writes; the limit keeps hostile files from exhausting the stack.
constexpr int MAX_DEPTH = 128;

// "'x'" for a punctuation token's type.
String quoted_punctuation(TextTokenizer::TokenType p_type) {
    using TokenType = TextTokenizer::TokenType;
    // The string lists the characters in the order of the enum from BRACKET_OPEN to EQUAL, so the
    // two must change together. COLON, for example, is 7 and BRACKET_OPEN is 1, which gives index
    // 6, the ':'.
    return "'" + String::chr(U"[]{}():,="[int(p_type) - int(TokenType::BRACKET_OPEN)]) + "'";
}

// Names a token for the "found ..." half of an error message. Strings and numbers are named by
// kind only, so a long string does not end up in the message.
String describe(const TextTokenizer::Token &p_token) {
    using TokenType = TextTokenizer::TokenType;
    switch (p_token.type) {
    case TokenType::END:
        return "the end of the file";
    case TokenType::IDENTIFIER:
        return "'" + ReadDiagnostics::excerpt(p_token.text) + "'";
    case TokenType::STRING:
    case TokenType::STRING_NAME:
        return "a string";
    case TokenType::INTEGER:
    case TokenType::FLOAT:
        return "a number";
    // What is left here is punctuation. A new token type that is not punctuation needs its own
    // case above, or it would index outside the character list.
    default:
        return quoted_punctuation(p_token.type);
    }
}

// real_t is float or double depending on how the engine bindings are built, so the narrowing is
// written out once here.
real_t to_real(double p_value) {
    return real_t(p_value);
}

// Plain narrowing with no check: the values come from parse_integers, which has already held them
// to INT32_MIN..INT32_MAX.
int32_t i32(int64_t p_value) {
    return int32_t(p_value);
}

// The maths types, each from its numbers in the order the editor writes them. Basis and Transform3D list
// the basis by rows (xx, xy, xz, yx, ...), Transform2D by columns (x axis, y axis, origin).
struct RealConstructor {
    const char *name;
    // How many numbers build needs. parse_maths compares it with the list first, because build
    // indexes the vector without looking at its size.
    int count;
    Variant (*build)(const std::vector<double> &);
};

const RealConstructor REAL_CONSTRUCTORS[] = {
    {"Vector2", 2, [](const std::vector<double> &a) { return Variant(godot::Vector2(to_real(a[0]), to_real(a[1]))); }},
    {"Rect2", 4,
     [](const std::vector<double> &a) {
         return Variant(godot::Rect2(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3])));
     }},
    {"Vector3", 3,
     [](const std::vector<double> &a) { return Variant(godot::Vector3(to_real(a[0]), to_real(a[1]), to_real(a[2]))); }},
    {"Transform2D", 6,
     [](const std::vector<double> &a) {
         return Variant(godot::Transform2D(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3]), to_real(a[4]),
                                           to_real(a[5])));
     }},
    {"Vector4", 4,
     [](const std::vector<double> &a) {
         return Variant(godot::Vector4(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3])));
     }},
    {"Plane", 4,
     [](const std::vector<double> &a) {
         // The plane's normal comes first, then its distance from the origin.
         return Variant(godot::Plane(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3])));
     }},
    {"Quaternion", 4,
     [](const std::vector<double> &a) {
         // In the order x, y, z, w.
         return Variant(godot::Quaternion(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3])));
     }},
    {"AABB", 6,
     [](const std::vector<double> &a) {
         // Position first, then size.
         return Variant(godot::AABB(godot::Vector3(to_real(a[0]), to_real(a[1]), to_real(a[2])),
                                    godot::Vector3(to_real(a[3]), to_real(a[4]), to_real(a[5]))));
     }},
    {"Basis", 9,
     [](const std::vector<double> &a) {
         return Variant(godot::Basis(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3]), to_real(a[4]),
                                     to_real(a[5]), to_real(a[6]), to_real(a[7]), to_real(a[8])));
     }},
    {"Transform3D", 12,
     [](const std::vector<double> &a) {
         // Nine numbers of the basis, then the three of the origin.
         return Variant(godot::Transform3D(to_real(a[0]), to_real(a[1]), to_real(a[2]), to_real(a[3]), to_real(a[4]),
                                           to_real(a[5]), to_real(a[6]), to_real(a[7]), to_real(a[8]), to_real(a[9]),
                                           to_real(a[10]), to_real(a[11])));
     }},
    {"Color", 4,
     [](const std::vector<double> &a) {
         // Colour components are float whatever real_t is, so to_real is not used here.
         return Variant(godot::Color(float(a[0]), float(a[1]), float(a[2]), float(a[3])));
     }},
};

// The integer counterpart of RealConstructor, kept apart so that the numbers stay int64_t and are
// range-checked instead of passing through double.
struct IntegerConstructor {
    const char *name;
    int count;
    Variant (*build)(const std::vector<int64_t> &);
};

// parse_maths fills these lists with parse_integers, so a number written as a float is refused
// here, not truncated.
const IntegerConstructor INTEGER_CONSTRUCTORS[] = {
    {"Vector2i", 2, [](const std::vector<int64_t> &a) { return Variant(godot::Vector2i(i32(a[0]), i32(a[1]))); }},
    {"Rect2i", 4,
     [](const std::vector<int64_t> &a) { return Variant(godot::Rect2i(i32(a[0]), i32(a[1]), i32(a[2]), i32(a[3]))); }},
    {"Vector3i", 3,
     [](const std::vector<int64_t> &a) { return Variant(godot::Vector3i(i32(a[0]), i32(a[1]), i32(a[2]))); }},
    {"Vector4i", 4,
     [](const std::vector<int64_t> &a) {
         return Variant(godot::Vector4i(i32(a[0]), i32(a[1]), i32(a[2]), i32(a[3])));
     }},
};

// Gives, for a Vector3 with two numbers, "Expected 3 arguments for Vector3, found 2."
String wrong_argument_count(const String &p_type, int p_expected, size_t p_found) {
    return "Expected " + String::num_int64(p_expected) + " arguments for " + p_type + ", found " +
           String::num_int64(int64_t(p_found)) + ".";
}

// Copies a list one to one into packed array type P, converting each value to P's element type.
// Integer callers have checked the range beforehand. An empty list gives an empty array.
template <class P, class T> Variant packed_from(const std::vector<T> &p_values) {
    P packed;
    packed.resize(int64_t(p_values.size()));
    for (size_t i = 0; i < p_values.size(); i++) {
        packed.set(int64_t(i), p_values[i]);
    }
    return Variant(packed);
}

// Builds one element of P from every N numbers; p_element gets a pointer to the first of its N.
// Six numbers with N = 2 give size 3, read from offsets 0, 2 and 4. An incomplete last group would
// be dropped, so parse_packed refuses such a list before it gets here.
template <class P, int N, class F> Variant packed_groups(const std::vector<double> &p_values, F p_element) {
    P packed;
    packed.resize(int64_t(p_values.size() / N));
    for (size_t i = 0; i + N <= p_values.size(); i += N) {
        packed.set(int64_t(i / N), p_element(&p_values[i]));
    }
    return Variant(packed);
}

// Tells whether an element may stand in a typed array. Built-in types must match exactly, with no
// conversion: an int does not fit an array of floats.
bool element_fits(const Variant &p_element, uint32_t p_type, const StringName &p_class) {
    if (p_type == Variant::OBJECT) {
        const godot::Object *object = p_element;
        // Null fits an array of objects, whether it was read as a plain null or is an empty object
        // value. A live object must be of the class or derive from it.
        return p_element.get_type() == Variant::NIL ||
               (p_element.get_type() == Variant::OBJECT && (object == nullptr || object->is_class(p_class)));
    }
    return uint32_t(p_element.get_type()) == p_type;
}

// Reads the names that stand for a value by themselves. On false r_value is untouched and nothing
// is recorded as an error, so the caller can go on to try the name as something else. parse_reals
// also uses it for inf, inf_neg and nan.
bool read_constant(const String &p_name, Variant &r_value) {
    if (p_name == "true" || p_name == "false") {
        r_value = p_name == "true";
    } else if (p_name == "null" || p_name == "nil") {
        r_value = Variant();
    } else if (p_name == "inf") {
        r_value = std::numeric_limits<double>::infinity();
    } else if (p_name == "inf_neg") {
        r_value = -std::numeric_limits<double>::infinity();
    } else if (p_name == "nan") {
        r_value = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

} // namespace

// p_resolver may be null. Other values then still parse, but parse_reference refuses resource
// references.
VariantParser::VariantParser(TextTokenizer &p_tokenizer, const String &p_source_path, ResourceResolver *p_resolver)
    : tokenizer(p_tokenizer), source_path(p_source_path), resolver(p_resolver) {}

// Errors go to the tokenizer, so its own and the parser's share one record. The result is returned
// directly by the parse methods as their failure.
bool VariantParser::fail(int p_line, const String &p_message) {
    return tokenizer.fail(p_line, p_message);
}

// Takes the next token and requires its type. p_what is the wording for the message. The token is
// consumed even when it is the wrong one, so there is no trying something else after a false.
bool VariantParser::expect(TokenType p_type, const String &p_what, Token &r_token) {
    if (!tokenizer.next(r_token)) {
        // The tokenizer has already recorded why it failed, so no second message is made.
        return false;
    }
    if (r_token.type != p_type) {
        return fail(r_token.line, "Expected " + p_what + ", found " + describe(r_token) + ".");
    }
    return true;
}

bool VariantParser::parse(Variant &r_value) {
    Token first;
    return tokenizer.next(first) && parse(first, r_value);
}

// Parses a value whose first token has already been taken. The list readers need this form: they
// must take a token to see whether the list has closed, and cannot put it back.
bool VariantParser::parse(const Token &p_first, Variant &r_value) {
    switch (p_first.type) {
    case TokenType::STRING:
        r_value = p_first.text;
        return true;
    case TokenType::STRING_NAME:
        r_value = StringName(p_first.text);
        return true;
    case TokenType::INTEGER:
        r_value = p_first.integer;
        return true;
    case TokenType::FLOAT:
        r_value = p_first.real;
        return true;
    case TokenType::BRACKET_OPEN:
    case TokenType::CURLY_OPEN:
        return parse_nested(p_first, r_value);
    case TokenType::IDENTIFIER:
        return parse_identifier(p_first, r_value);
    default:
        // Stray punctuation and the end of the file land here. This is also how "[1,,2]" fails:
        // the second comma is passed in as the start of a value.
        return fail(p_first.line, "Expected a value, found " + describe(p_first) + ".");
    }
}

// Parses an array or dictionary after its opening token and counts the nesting level. r_value is
// written even when parsing fails and may then hold only the elements read so far.
bool VariantParser::parse_nested(const Token &p_first, Variant &r_value) {
    if (depth >= MAX_DEPTH) {
        return fail(p_first.line, "Values are nested too deeply.");
    }
    depth++;
    bool parsed = false;
    if (p_first.type == TokenType::BRACKET_OPEN) {
        Array array;
        parsed = parse_array(array);
        r_value = array;
    } else {
        parsed = parse_dictionary(r_value);
    }
    // Reached on failure as well, so that depth always returns to what it was on entry.
    depth--;
    return parsed;
}

// After '[': values separated by commas up to ']'.
bool VariantParser::parse_array(Array &r_array) {
    // parse_list finds the commas and the closing bracket; the callback gets the first token of
    // each element and parses the rest of it, which may be another array.
    return parse_list(TokenType::BRACKET_CLOSE, "an array", [&](const Token &p_first) {
        Variant element;
        if (!parse(p_first, element)) {
            return false;
        }
        r_array.push_back(element);
        return true;
    });
}

// After '{': "key": value pairs separated by commas up to '}'.
bool VariantParser::parse_dictionary(Variant &r_value) {
    godot::Dictionary dictionary;
    const bool parsed = parse_list(TokenType::CURLY_CLOSE, "a dictionary", [&](const Token &p_first) {
        Variant key;
        Variant value;
        Token colon;
        // The || chain fixes the reading order: key, colon, value. Keys go through parse as well,
        // so they can be any value and not just strings.
        if (!parse(p_first, key) || !expect(TokenType::COLON, "':' after a dictionary key", colon) || !parse(value)) {
            return false;
        }
        // A key that appears twice keeps the later value.
        dictionary[key] = value;
        return true;
    });
    r_value = dictionary;
    return parsed;
}

// Resolves a value that starts with a name. For parse_maths and parse_packed, false means a
// recorded error and ends the search, while true with found unset means that the name is not
// theirs and no token was taken, so the next group can be tried.
bool VariantParser::parse_identifier(const Token &p_name, Variant &r_value) {
    if (read_constant(p_name.text, r_value)) {
        return true;
    }
    bool found = false;
    if (!parse_maths(p_name, r_value, found)) {
        return false;
    }
    if (!found && !parse_packed(p_name, r_value, found)) {
        return false;
    }
    if (found) {
        return true;
    }
    const String &name = p_name.text;
    if (name == "Array") {
        return parse_typed_array(p_name, r_value);
    }
    if (name == "Object") {
        return parse_object(r_value);
    }
    if (name == "ExtResource") {
        return parse_reference(p_name, ReferenceKind::EXT_RESOURCE, r_value);
    }
    if (name == "SubResource") {
        return parse_reference(p_name, ReferenceKind::SUB_RESOURCE, r_value);
    }
    if (name == "Resource") {
        return parse_reference(p_name, ReferenceKind::RESOURCE_PATH, r_value);
    }
    if (name == "NodePath" || name == "StringName") {
        String text;
        if (!parse_single_string(p_name, text)) {
            return false;
        }
        // The cast to Variant on both sides gives the conditional one common type.
        r_value = name == "NodePath" ? Variant(godot::NodePath(text)) : Variant(StringName(text));
        return true;
    }
    return fail(p_name.line, "Unknown value '" + ReadDiagnostics::excerpt(name) + "'.");
}

// Looks the name up in both tables and, on a match, reads the arguments, checks their count and
// builds the value. r_found tells a match from a name that belongs elsewhere.
bool VariantParser::parse_maths(const Token &p_name, Variant &r_value, bool &r_found) {
    const String &name = p_name.text;
    r_found = true;
    for (const RealConstructor &constructor : REAL_CONSTRUCTORS) {
        if (name != constructor.name) {
            continue;
        }
        std::vector<double> values;
        if (!parse_reals(p_name, values)) {
            return false;
        }
        // Colours may leave out their alpha.
        if (name == "Color" && values.size() == 3) {
            values.push_back(1.0);
        }
        if (int(values.size()) != constructor.count) {
            return fail(p_name.line, wrong_argument_count(name, constructor.count, values.size()));
        }
        r_value = constructor.build(values);
        return true;
    }
    for (const IntegerConstructor &constructor : INTEGER_CONSTRUCTORS) {
        if (name != constructor.name) {
            continue;
        }
        std::vector<int64_t> values;
        // The bounds are what makes the unchecked i32 casts in the table valid.
        if (!parse_integers(p_name, INT32_MIN, INT32_MAX, values)) {
            return false;
        }
        if (int(values.size()) != constructor.count) {
            return fail(p_name.line, wrong_argument_count(name, constructor.count, values.size()));
        }
        r_value = constructor.build(values);
        return true;
    }
    // Neither table has the name. No token has been consumed, so parse_identifier can go on with
    // it.
    r_found = false;
    return true;
}

// Handles the packed array constructors. Their arguments are a flat list of numbers or strings:
// PackedVector2Array(1, 2, 3, 4) holds two vectors.
bool VariantParser::parse_packed(const Token &p_name, Variant &r_value, bool &r_found) {
    const String &name = p_name.text;
    // Any name of this shape is claimed here, so an unknown one, such as PackedFooArray, ends in
    // the error at the bottom and is not tried as another form.
    r_found = name.begins_with("Packed") && name.ends_with("Array");
    if (!r_found) {
        return true;
    }
    if (name == "PackedStringArray") {
        std::vector<String> strings;
        const bool parsed = parse_arguments(p_name, [&](const Token &p_token) {
            if (p_token.type != TokenType::STRING) {
                return fail(p_token.line, "Expected a string in PackedStringArray, found " + describe(p_token) + ".");
            }
            strings.push_back(p_token.text);
            return true;
        });
        r_value = packed_from<godot::PackedStringArray>(strings);
        return parsed;
    }
    struct IntegerPacked {
        const char *name;
        int64_t min;
        int64_t max;
        Variant (*build)(const std::vector<int64_t> &);
    };
    // The limits are inclusive, and parse_integers applies them before packed_from narrows the
    // values: 255 is accepted for a byte array and 256 is an error.
    static const IntegerPacked integer_packed[] = {
        {"PackedByteArray", 0, 255, &packed_from<godot::PackedByteArray, int64_t>},
        {"PackedInt32Array", INT32_MIN, INT32_MAX, &packed_from<godot::PackedInt32Array, int64_t>},
        {"PackedInt64Array", INT64_MIN, INT64_MAX, &packed_from<godot::PackedInt64Array, int64_t>},
    };
    for (const IntegerPacked &packed : integer_packed) {
        if (name == packed.name) {
            std::vector<int64_t> values;
            if (!parse_integers(p_name, packed.min, packed.max, values)) {
                return false;
            }
            r_value = packed.build(values);
            return true;
        }
    }
    struct RealPacked {
        const char *name;
        // Numbers per element. It must equal the N that build passes to packed_groups, since the
        // check below relies on it.
        int group;
        Variant (*build)(const std::vector<double> &);
    };
    static const RealPacked real_packed[] = {
        {"PackedFloat32Array", 1, &packed_from<godot::PackedFloat32Array, double>},
        {"PackedFloat64Array", 1, &packed_from<godot::PackedFloat64Array, double>},
        {"PackedVector2Array", 2,
         [](const std::vector<double> &p_values) {
             return packed_groups<godot::PackedVector2Array, 2>(
                 p_values, [](const double *e) { return godot::Vector2(to_real(e[0]), to_real(e[1])); });
         }},
        {"PackedVector3Array", 3,
         [](const std::vector<double> &p_values) {
             return packed_groups<godot::PackedVector3Array, 3>(
                 p_values, [](const double *e) { return godot::Vector3(to_real(e[0]), to_real(e[1]), to_real(e[2])); });
         }},
        {"PackedColorArray", 4,
         [](const std::vector<double> &p_values) {
             // Unlike Color(...), packed colours need all four components, as a missing alpha
             // could not be told apart in a flat list.
             return packed_groups<godot::PackedColorArray, 4>(p_values, [](const double *e) {
                 return godot::Color(float(e[0]), float(e[1]), float(e[2]), float(e[3]));
             });
         }},
    };
    for (const RealPacked &packed : real_packed) {
        if (name != packed.name) {
            continue;
        }
        std::vector<double> values;
        if (!parse_reals(p_name, values)) {
            return false;
        }
        // Five numbers for a PackedVector2Array leave 5 % 2 = 1 and are refused. An empty list
        // passes and gives an empty array.
        if (values.size() % size_t(packed.group) != 0) {
            return fail(p_name.line, name + String(" needs a multiple of ") + String::num_int64(packed.group) +
                                         " numbers, found " + String::num_int64(int64_t(values.size())) + ".");
        }
        r_value = packed.build(values);
        return true;
    }
    return fail(p_name.line, "Unknown value '" + ReadDiagnostics::excerpt(name) + "'.");
}

// Array[Type]([elements]): the type is a built-in type's name or a class name.
bool VariantParser::parse_typed_array(const Token &p_name, Variant &r_value) {
    Token token;
    Token type;
    uint32_t element_type = Variant::NIL;
    StringName element_class;
    // For Array[int]([1, 2]) this reads as far as the second '[', which parse_array expects to
    // have been consumed already.
    if (!expect(TokenType::BRACKET_OPEN, "'[' after Array", token) || !tokenizer.next(type) ||
        !parse_array_type(type, element_type, element_class) ||
        !expect(TokenType::BRACKET_CLOSE, "']' after the array's type", token) ||
        !expect(TokenType::PARENTHESIS_OPEN, "'(' after the array's type", token) ||
        !expect(TokenType::BRACKET_OPEN, "'[' to open the array", token)) {
        return false;
    }
    Array elements;
    // The elements are read by parse_array directly and not through parse_nested, so this level
    // has to be counted by hand.
    depth++;
    const bool parsed = depth < MAX_DEPTH ? parse_array(elements) : fail(token.line, "Values are nested too deeply.");
    depth--;
    if (!parsed || !expect(TokenType::PARENTHESIS_CLOSE, "')' after the array", token)) {
        return false;
    }
    // Checked before the typed array is made, so that a mismatch becomes a parse error that names
    // the index and the type found.
    for (int64_t i = 0; i < elements.size(); i++) {
        if (!element_fits(elements[i], element_type, element_class)) {
            return fail(p_name.line, "Element " + String::num_int64(i) + " of Array[" + type.text + "] is " +
                                         Variant::get_type_name(elements[i].get_type()) + ".");
        }
    }
    // The last argument is the element script; an empty Variant means there is none.
    r_value = Array(elements, element_type, element_class, Variant());
    return true;
}

// Fills in what a typed array needs: a built-in type leaves r_class as it was, while a class name
// gives Variant::OBJECT together with the class.
bool VariantParser::parse_array_type(const Token &p_type, uint32_t &r_type, StringName &r_class) {
    if (p_type.type != TokenType::IDENTIFIER) {
        return fail(p_type.line, "Expected the array's element type, found " + describe(p_type) + ".");
    }
    const Variant::Type builtin = VariantAccess::type_named(p_type.text);
    // NIL is taken as "not a built-in type", so the name is looked up as a class next.
    if (builtin != Variant::NIL) {
        r_type = builtin;
        return true;
    }
    if (!godot::ClassDB::class_exists(p_type.text)) {
        return fail(p_type.line, "Unknown array element type '" + ReadDiagnostics::excerpt(p_type.text) + "'.");
    }
    r_type = Variant::OBJECT;
    r_class = p_type.text;
    return true;
}

// Object(Class, "property": value, ...): made when the class exists and is reference-counted, as the events
// of project settings are; otherwise skipped with a warning and read as null.
bool VariantParser::parse_object(Variant &r_value) {
    Token token;
    Token class_name;
    if (!expect(TokenType::PARENTHESIS_OPEN, "'(' after Object", token) ||
        !expect(TokenType::IDENTIFIER, "a class name in Object(...)", class_name)) {
        return false;
    }
    const StringName type(class_name.text);
    // Being reference-counted matters because the returned Variant then owns the object; a plain
    // Object would have to be freed by someone.
    const bool makeable = godot::ClassDB::can_instantiate(type) && godot::ClassDB::is_parent_class(type, "RefCounted");
    if (!makeable) {
        ReadDiagnostics::note_unknown_class(class_name.text);
        ReadDiagnostics::warning(source_path, class_name.line,
                                 "Cannot make an object of class '" + ReadDiagnostics::excerpt(class_name.text) +
                                     "'; it is read as null.");
    }
    // This Variant holds the reference that keeps the raw pointer below valid while the properties
    // are read.
    const Variant made = makeable ? godot::ClassDB::instantiate(type) : Variant();
    godot::Object *object = made;
    // Runs even when no object was made: the properties must still be parsed up to ')' so that the
    // tokenizer stands after the whole value. Errors in them still fail the parse.
    while (true) {
        if (!tokenizer.next(token)) {
            return false;
        }
        if (token.type == TokenType::PARENTHESIS_CLOSE) {
            break;
        }
        Token property;
        Token colon;
        Variant value;
        if (token.type != TokenType::COMMA) {
            return fail(token.line, "Expected ',' or ')' in Object(...), found " + describe(token) + ".");
        }
        // A name must follow each comma, so a trailing comma is an error here, unlike in
        // parse_list.
        if (!expect(TokenType::STRING, "a property name in Object(...)", property) ||
            !expect(TokenType::COLON, "':' after the property name", colon) || !parse(value)) {
            return false;
        }
        if (object != nullptr) {
            // Properties are set one by one in file order, as soon as each value is read. The
            // source path and line go along for reporting.
            PropertyAssigner::assign_reporting(*object, StringName(property.text), value, source_path, property.line);
        }
    }
    r_value = made;
    return true;
}

// Reads the single argument and leaves it to the resolver to turn it into a value. What the
// resolver gives as the error text is recorded at the line of the reference.
bool VariantParser::parse_reference(const Token &p_name, ReferenceKind p_kind, Variant &r_value) {
    String id;
    if (!parse_single_string(p_name, id)) {
        return false;
    }
    // Without a resolver there is nothing to look the id up in, so a reference is an error and not
    // a null.
    if (resolver == nullptr) {
        return fail(p_name.line, p_name.text + String("(...) cannot be used here."));
    }
    String error;
    if (!resolver->resolve(p_kind, id, p_name.line, r_value, error)) {
        return fail(p_name.line, error);
    }
    return true;
}

// Name("text"); the resource references of old files also take a number.
bool VariantParser::parse_single_string(const Token &p_name, String &r_text) {
    Token open;
    Token argument;
    Token close;
    if (!expect(TokenType::PARENTHESIS_OPEN, "'('", open) || !tokenizer.next(argument)) {
        return false;
    }
    // A number becomes its decimal text, so ExtResource(1) and ExtResource("1") ask for the same
    // id. NodePath and StringName are left out because their argument is real text.
    if (argument.type == TokenType::INTEGER && p_name.text != "NodePath" && p_name.text != "StringName") {
        r_text = String::num_int64(argument.integer);
    } else if (argument.type == TokenType::STRING) {
        r_text = argument.text;
    } else {
        return fail(argument.line, "Expected a string in " + p_name.text + "(...), found " + describe(argument) + ".");
    }
    return expect(TokenType::PARENTHESIS_CLOSE, "')'", close);
}

// Reads "(...)" after a name, passing the first token of each argument to p_read.
template <class F> bool VariantParser::parse_arguments(const Token &p_name, F p_read) {
    Token open;
    return expect(TokenType::PARENTHESIS_OPEN, "'(' after " + p_name.text, open) &&
           parse_list(TokenType::PARENTHESIS_CLOSE, p_name.text + String("(...)"), p_read);
}

// A trailing comma is allowed, as the editor may write one.
template <class F> bool VariantParser::parse_list(TokenType p_close, const String &p_where, F p_read) {
    Token token;
    if (!tokenizer.next(token)) {
        return false;
    }
    // An empty list ends at once without calling p_read. In "[1, 2,]" the token after the last
    // comma is ']', which ends the loop in the same way.
    while (token.type != p_close) {
        if (!p_read(token) || !tokenizer.next(token)) {
            return false;
        }
        if (token.type == TokenType::COMMA) {
            if (!tokenizer.next(token)) {
                return false;
            }
        } else if (token.type != p_close) {
            return fail(token.line, "Expected ',' or " + quoted_punctuation(p_close) + " in " + p_where + ", found " +
                                        describe(token) + ".");
        }
    }
    return true;
}

// Collects numbers as double. Integers are accepted too, so Vector2(1, 2.5) works; those beyond
// 2^53 may be rounded.
bool VariantParser::parse_reals(const Token &p_name, std::vector<double> &r_values) {
    return parse_arguments(p_name, [&](const Token &p_token) {
        if (p_token.type == TokenType::INTEGER) {
            r_values.push_back(double(p_token.integer));
            return true;
        }
        if (p_token.type == TokenType::FLOAT) {
            r_values.push_back(p_token.real);
            return true;
        }
        Variant constant;
        // The type test lets inf, inf_neg and nan through but refuses true and null, which
        // read_constant also knows.
        if (p_token.type == TokenType::IDENTIFIER && read_constant(p_token.text, constant) &&
            constant.get_type() == Variant::FLOAT) {
            r_values.push_back(double(constant));
            return true;
        }
        return fail(p_token.line, "Expected a number in " + p_name.text + "(...), found " + describe(p_token) + ".");
    });
}

// Collects integers from p_min to p_max, both included. Float tokens are refused even if their
// value is whole.
bool VariantParser::parse_integers(const Token &p_name, int64_t p_min, int64_t p_max, std::vector<int64_t> &r_values) {
    return parse_arguments(p_name, [&](const Token &p_token) {
        if (p_token.type != TokenType::INTEGER) {
            return fail(p_token.line,
                        "Expected an integer in " + p_name.text + "(...), found " + describe(p_token) + ".");
        }
        // Reported at the line of the number itself, which helps in arrays that span many lines.
        if (p_token.integer < p_min || p_token.integer > p_max) {
            return fail(p_token.line,
                        "Integer " + String::num_int64(p_token.integer) + " is out of range for " + p_name.text + ".");
        }
        r_values.push_back(p_token.integer);
        return true;
    });
}

} // namespace engine
