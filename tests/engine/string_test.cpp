// String, StringName and NodePath: the engine's rules, table by table.

#include "core/string/string_split.h"

#include <godot_cpp/variant/char_string.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using godot::CharString;
using godot::NodePath;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

// The temporary CharString lives until the end of the return statement, long enough for its bytes
// to be copied into the std::string. Handing out the pointer itself would leave it dangling. The
// copy stops at the first NUL. Comparing as UTF-8 also gives gtest something readable to print on
// a mismatch.
std::string u8(const String &p_str) {
    return std::string(p_str.utf8().get_data());
}

// Converts piece by piece through the overload above, keeping order and empty pieces, so that a
// whole split result can be compared in one expectation.
std::vector<std::string> u8(const std::vector<String> &p_list) {
    std::vector<std::string> out;
    for (const String &s : p_list) {
        out.push_back(u8(s));
    }
    return out;
}

} // namespace

// With decimals at -1 the engine picks the precision itself; any other count goes through fixed
// formatting first and then loses its trailing zeros. So 10.0 with 3 decimals ends as "10", not
// "10.000", and 3.14159 with 2 ends as "3.14".
TEST(StringTest, NumFollowsTheEngine) {
    struct Case {
        double number;
        int64_t decimals;
        const char *expected;
    };
    // With automatic precision, digits before the point use up part of the budget: one third keeps
    // 14 decimals, while 20.1666666666667 keeps 13. 1.25 is exact in binary, so at one decimal it
    // is a true tie and goes to the even digit, "1.2". Infinity ignores the decimals asked for.
    const Case cases[] = {
        {3.0, -1, "3"},
        {12.0, -1, "12"},
        {0.5, -1, "0.5"},
        {-0.25, -1, "-0.25"},
        {1.0 / 3.0, -1, "0.33333333333333"},
        {20.1666666666667, -1, "20.1666666666667"},
        {0.0, -1, "0"},
        {100.0, -1, "100"},
        {-7.0, -1, "-7"},
        {1234.5, -1, "1234.5"},
        {2.5, 0, "2"}, // printf rounds half to even
        {3.5, 0, "4"},
        {1.005, 2, "1"}, // 1.005 is 1.00499999... so "%.2f" gives "1.00"
        {1.25, 1, "1.2"},
        {3.14159, 2, "3.14"},
        {10.0, 3, "10"},
        {0.1, 40, "0.10000000000000000555111512312578"}, // capped at 32 decimals
        {1e20, -1, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), -1, "nan"},
        {std::numeric_limits<double>::infinity(), -1, "inf"},
        {-std::numeric_limits<double>::infinity(), 3, "-inf"},
    };
    for (const Case &c : cases) {
        // Comparing text rather than numbers is what lets the NaN row work, since NaN is unequal
        // to itself.
        EXPECT_EQ(u8(String::num(c.number, c.decimals)), c.expected) << c.number << " decimals " << c.decimals;
    }
}

TEST(StringTest, IntegerFormatting) {
    struct Case {
        String got;
        const char *expected;
    };
    // Negative numbers are written as a sign and a magnitude, also outside base 10: -5 in base 2
    // is "-101" (4 + 1), not a two's complement pattern. The int64 minimum has its own row because
    // its magnitude does not fit into int64_t, so plain negation would overflow. The uint64
    // maximum would come out as -1 if it passed through a signed type.
    const Case cases[] = {
        {String::num_int64(0), "0"},
        {String::num_int64(-42), "-42"},
        {String::num_int64(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {String::num_int64(255, 16), "ff"},
        {String::num_int64(255, 16, true), "FF"},
        {String::num_int64(-5, 2), "-101"},
        {String::num_uint64(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {String::num_uint64(35, 36), "z"},
        {godot::itos(7), "7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(u8(c.got), c.expected);
    }
}

// The two conversions read the same text by different rules. to_int gathers digits and skips other
// characters, so "1e3" is 13; to_float understands the exponent and gives 1000.
TEST(StringTest, ToIntAndToFloat) {
    struct IntCase {
        const char *text;
        int64_t expected;
    };
    // A '.' ends the number, so "12.9" is cut to 12 and not rounded. Text without digits, and
    // empty text, gives 0.
    const IntCase ints[] = {
        {"123", 123},
        {"-45", -45},
        {"+7", 7},
        {"x1y2z3", 123}, // non-digits are ignored
        {"-1.2.3", -1},  // stops at the first '.'
        {"12.9", 12},
        {"Hello!", 0},
        {"", 0},
        {"1e3", 13},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"99999999999999999999", std::numeric_limits<int64_t>::max()}, // reported, clamped
        {"-99999999999999999999", std::numeric_limits<int64_t>::min()},
    };
    for (const IntCase &c : ints) {
        EXPECT_EQ(String(c.text).to_int(), c.expected) << c.text;
    }

    struct FloatCase {
        const char *text;
        double expected;
    };
    // to_float takes the longest valid prefix: "7.5xyz" is 7.5, and the unfinished exponent in
    // "1e" is dropped, leaving 1. Leading blanks are skipped, and a value too large for a double
    // becomes infinity. The finite values here are all exact in binary, which is why plain
    // equality is enough.
    const FloatCase floats[] = {
        {"1.5", 1.5}, {"-2.25", -2.25}, {"  3", 3.0},        {"1e3", 1000.0}, {"2.5E-1", 0.25},
        {".5", 0.5},  {"5.", 5.0},      {"abc", 0.0},        {"", 0.0},       {"7.5xyz", 7.5},
        {"1e", 1.0},  {"+4", 4.0},      {"1e400", HUGE_VAL},
    };
    for (const FloatCase &c : floats) {
        EXPECT_EQ(String(c.text).to_float(), c.expected) << c.text;
    }
}

TEST(StringTest, SearchingAndPieces) {
    const String s("hello world");
    const String empty;

    EXPECT_TRUE(s.begins_with("hello"));
    EXPECT_TRUE(s.begins_with(""));
    EXPECT_FALSE(s.begins_with("world"));
    EXPECT_FALSE(empty.begins_with("a"));
    EXPECT_TRUE(empty.begins_with(""));
    EXPECT_TRUE(s.ends_with("world"));
    EXPECT_TRUE(s.ends_with(""));
    EXPECT_FALSE(s.ends_with("hello world!"));

    // In "hello world" the letter o stands at 4 and 7. From 5, find moves forward to 7 and rfind
    // moves back to 4. A start of -1 or 100 finds nothing forwards, but means the end for rfind. A
    // row with from 0 stands for a search of the whole text, so the loop turns 0 into -1 for
    // rfind; a literal 0 would leave it only the first position.
    struct FindCase {
        const char *what;
        int64_t from;
        int64_t find;
        int64_t rfind;
    };
    const FindCase finds[] = {
        {"o", 0, 4, 7},   {"o", 5, 7, 4},    {"xyz", 0, -1, -1},       {"", 0, -1, -1},
        {"o", -1, -1, 7}, {"o", 100, -1, 7}, {"hello world", 0, 0, 0},
    };
    for (const FindCase &c : finds) {
        EXPECT_EQ(s.find(c.what, c.from), c.find) << c.what << " from " << c.from;
        // rfind from the same start (searching backwards; -1 or too large: from the end).
        EXPECT_EQ(s.rfind(c.what, c.from == 0 ? -1 : c.from), c.rfind) << c.what << " from " << c.from;
    }
    // An empty text holds no match. The empty search text is a case of its own: begins_with and
    // ends_with accept it, while find and rfind return -1 for it.
    EXPECT_EQ(empty.find("a"), -1);
    EXPECT_TRUE(s.contains("lo wo"));
    EXPECT_FALSE(s.contains("low"));

    struct SubCase {
        int64_t from;
        int64_t len;
        const char *expected;
    };
    // A length of -1 means up to the end, but -2 gives an empty string. A length past the end is
    // cut: 100 from position 6 is still "world". A start equal to the length (11) gives an empty
    // string, as does a negative start.
    const SubCase subs[] = {
        {0, -1, "hello world"}, {6, -1, "world"}, {6, 3, "wor"}, {6, 100, "world"},
        {11, -1, ""},           {-1, 3, ""},      {3, 0, ""},    {3, -2, ""},
    };
    for (const SubCase &c : subs) {
        EXPECT_EQ(u8(s.substr(c.from, c.len)), c.expected) << c.from << "," << c.len;
    }
    EXPECT_EQ(u8(empty.substr(0)), "");

    EXPECT_EQ(s[0], U'h');
    EXPECT_EQ(s[10], U'd');
    EXPECT_EQ(s[11], U'\0'); // the terminator, no error
    EXPECT_EQ(s[12], U'\0'); // out of range: reported, 0
    EXPECT_EQ(s[-1], U'\0');
    // Index 0 of an empty string equals its length, so it reads the terminator just as s[11] does
    // above.
    EXPECT_EQ(empty[0], U'\0');
}

TEST(StringTest, SplitStripReplace) {
    struct SplitCase {
        const char *text;
        const char *delimiter;
        bool allow_empty;
        int64_t maxsplit;
        std::vector<std::string> expected;
    };
    // A maxsplit of 0 sets no limit; 1 cuts once and leaves the rest whole, "b,c". An empty text
    // gives one empty piece when empty pieces are allowed and no piece at all otherwise. An empty
    // delimiter cuts between all characters.
    const SplitCase splits[] = {
        {"a,b,c", ",", true, 0, {"a", "b", "c"}},
        {"a,,b,", ",", true, 0, {"a", "", "b", ""}},
        {"a,,b,", ",", false, 0, {"a", "b"}},
        {"", ",", true, 0, {""}},
        {"", ",", false, 0, {}},
        {"abc", ",", true, 0, {"abc"}},
        {"a,b,c", ",", true, 1, {"a", "b,c"}},
        {"a::b::c", "::", true, 0, {"a", "b", "c"}},
        {"abc", "", true, 0, {"a", "b", "c"}},
    };
    for (const SplitCase &c : splits) {
        EXPECT_EQ(u8(engine::split(c.text, c.delimiter, c.allow_empty, c.maxsplit)), c.expected) << c.text;
    }

    struct StripCase {
        const char *text;
        bool left;
        bool right;
        const char *expected;
    };
    // Stripping covers control characters as well as blanks, as the last row shows. In that
    // literal the letter x ends the escape \x01; a letter from a to f would be read as a further
    // hex digit.
    const StripCase strips[] = {
        {"  a b \t\n", true, true, "a b"}, {"  a ", true, false, "a "}, {"  a ", false, true, "  a"},
        {"   ", true, true, ""},           {"", true, true, ""},        {"\x01x\x1f", true, true, "x"},
    };
    for (const StripCase &c : strips) {
        EXPECT_EQ(u8(String(c.text).strip_edges(c.left, c.right)), c.expected) << c.text;
    }

    struct ReplaceCase {
        const char *text;
        const char *what;
        const char *forwhat;
        const char *expected;
    };
    // Matches are taken from the left and do not overlap: in "aaa" the pair at 0 becomes "b" and
    // the single "a" left over stays, giving "ba". Inserted text is not searched again, or
    // replacing "b" with "bb" would not end. An empty search text changes nothing.
    const ReplaceCase replaces[] = {
        {"a.b.c", ".", "/", "a/b/c"}, {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"},
        {"", "a", "b", ""},           {"abc", "abc", "", ""},   {"abab", "b", "bb", "abbabb"},
    };
    for (const ReplaceCase &c : replaces) {
        EXPECT_EQ(u8(String(c.text).replace(c.what, c.forwhat)), c.expected) << c.text;
    }
}

TEST(StringTest, EscapesAndPaths) {
    const String raw("a\"b\\c\nd\te'?");
    EXPECT_EQ(u8(raw.c_escape()), "a\\\"b\\\\c\\nd\\te\\'\\?");
    // c_unescape has to undo all that c_escape does, including the escaped quote marks and the
    // question mark.
    EXPECT_EQ(raw.c_escape().c_unescape(), raw);
    // The text here is two backslashes and an n. The pair must be consumed together, which leaves
    // a backslash and an n; reading "\n" from the second backslash would give a line break.
    EXPECT_EQ(u8(String("\\\\n").c_unescape()), "\\n");
    EXPECT_EQ(u8(String("\\u00e9").c_unescape()), "é");
    // An escape that is not known keeps its backslash.
    EXPECT_EQ(u8(String("\\q").c_unescape()), "\\q");

    EXPECT_EQ(u8(String("res://Levels/a.tscn").get_extension()), "tscn");
    EXPECT_EQ(u8(String("res://Levels/a.tscn").get_file()), "a.tscn");
    EXPECT_EQ(u8(String("res://Levels/a.tscn").get_base_dir()), "res://Levels");
    EXPECT_EQ(u8(String("res://a.tscn").get_base_dir()), "res://");
    EXPECT_EQ(u8(String("/a").get_base_dir()), "/");
    // The dot belongs to the directory part, so the file "c" has no extension.
    EXPECT_EQ(u8(String("a.b/c").get_extension()), "");
    // path_join adds a slash only where the left side does not end in one already.
    EXPECT_EQ(u8(String("res://").path_join("x.tscn")), "res://x.tscn");
    EXPECT_EQ(u8(String("res://a").path_join("x.tscn")), "res://a/x.tscn");
    EXPECT_TRUE(String("res://a").is_absolute_path());
    EXPECT_TRUE(String("/a").is_absolute_path());
    EXPECT_FALSE(String("a/b").is_absolute_path());
}

TEST(StringTest, EncodingsAndOperators) {
    const String e = String::utf8("é");
    EXPECT_EQ(e.length(), 1);
    EXPECT_EQ(e[0], U'\u00e9');
    const CharString bytes = e.utf8();
    // length() leaves out the terminator and size() counts it, so the two bytes of é give 2 and 3.
    // An empty string is the exception, with a size of 0 further down, though its get_data() still
    // reads as "".
    EXPECT_EQ(bytes.length(), 2);
    EXPECT_EQ(bytes.size(), 3);
    EXPECT_EQ(std::strcmp(bytes.get_data(), "\xc3\xa9"), 0);

    // Characters of one, two, three and four bytes in one text. Strings count code points, not
    // bytes: h é l l o, a blank, €, a blank and the emoji make 9, which puts € at 6 and the emoji
    // at 8.
    const char *text = "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x98\x80";
    const String round = String::utf8(text);
    EXPECT_EQ(round.length(), 9);
    EXPECT_EQ(round[6], U'\u20ac');
    EXPECT_EQ(round[8], U'\U0001F600');
    EXPECT_EQ(std::string(round.utf8().get_data()), text);
    EXPECT_EQ(String::utf8(text, 1).length(), 1);
    // The literal is written in two parts so that the letter a does not become another hex digit
    // of \xbf. The same holds for \xff and b below.
    EXPECT_EQ(String::utf8("\xef\xbb\xbf"
                           "a")
                  .length(),
              1); // BOM skipped
    EXPECT_EQ(String::utf8("a\xff"
                           "b")[1],
              U'\uFFFD'); // reported, replaced

    // const char * is Latin-1: each byte one code point.
    const String latin1("\xe9t\xe9");
    // Read as UTF-8, a lone 0xe9 would be a broken sequence. Read as Latin-1 it is é, so the three
    // bytes make three characters and equal the text decoded from UTF-8.
    EXPECT_EQ(latin1.length(), 3);
    EXPECT_EQ(latin1, String::utf8("été"));
    EXPECT_EQ(String(U"\u20ac").length(), 1);
    // In UTF-16 this character takes a surrogate pair; the two units must be joined into one code
    // point.
    EXPECT_EQ(String(u"\U0001F600").length(), 1);
    EXPECT_EQ(String(L"ab").length(), 2);
    EXPECT_TRUE(String().is_empty());
    EXPECT_EQ(std::strcmp(String().utf8().get_data(), ""), 0);
    EXPECT_EQ(String().utf8().size(), 0);

    // The appended pieces run through different overloads: a narrow literal, a String, a single
    // char32_t and a UTF-32 literal.
    String s = "a";
    s += "b";
    s += String("c");
    s += U'd';
    s += U"e";
    EXPECT_EQ(s, "abcde");
    EXPECT_EQ("x" + s, "xabcde");
    EXPECT_EQ(U"x" + s + U'!', U"xabcde!");
    EXPECT_TRUE("abcde" == s);
    EXPECT_TRUE(s != "abcd");
    EXPECT_TRUE(s == U"abcde");
    EXPECT_TRUE(String("abc") < String("abd"));
    // A text that is a prefix of another sorts before it.
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_TRUE(String("b") > String("abc"));
    EXPECT_TRUE(String("a") <= String("a"));
    EXPECT_TRUE(String("a") >= String("a"));

    String moved = std::move(s);
    EXPECT_EQ(moved, "abcde");
    EXPECT_EQ(u8(String::chr(U'€')), "€");
}

TEST(StringTest, HashIsDjb2AndConsistent) {
    EXPECT_EQ(String().hash(), 5381u);
    // The hash starts at 5381 and takes in each character as hash * 33 + character. So "a" gives
    // 5381 * 33 + 97 = 177670, and an empty string keeps the start value.
    EXPECT_EQ(String("a").hash(), 5381u * 33u + 'a');
    const String parts[] = {"", "a", "hello", "hello world", "é"};
    for (const String &p : parts) {
        // The copy is rebuilt from bytes, so equal text and hash cannot come from sharing one
        // buffer. Hashed containers rely on equal strings having equal hashes.
        const String copy = String::utf8(p.utf8().get_data());
        EXPECT_EQ(p, copy);
        EXPECT_EQ(p.hash(), copy.hash());
    }
    // Order counts: "ab" gives 5863208 and "ba" gives 5863240.
    EXPECT_NE(String("ab").hash(), String("ba").hash());
}

// Names built from a joined String, a literal and decoded UTF-8 must all be the same name. Their
// hash also equals that of the String with this text.
TEST(StringTest, StringNameInterning) {
    const String built = String("play") + "er";
    const StringName a(built);
    const StringName b("player");
    const StringName c(String::utf8("player"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.hash(), String("player").hash());

    const StringName other("enemy");
    EXPECT_NE(a, other);
    EXPECT_TRUE(a != other);

    // Spelled out with == and != so that both operators and both operand orders are exercised.
    EXPECT_TRUE(a == String("player"));
    EXPECT_TRUE(String("player") == a);
    EXPECT_TRUE("player" == a);
    EXPECT_TRUE(a != String("enemy"));
    // Against a variant only a String or StringName of the same text is equal.
    EXPECT_TRUE(a == Variant("player"));
    EXPECT_TRUE(String("player") == Variant(a));
    EXPECT_TRUE(a != Variant("enemy"));
    // Comparing with a variant converts nothing: the text "1" differs from the integer 1, and a
    // NodePath differs from a string that spells the same path.
    EXPECT_TRUE(String("1") != Variant(int64_t(1)));
    EXPECT_TRUE(NodePath("a/b") == Variant(NodePath("a/b")));
    EXPECT_TRUE(NodePath("a/b") != Variant("a/b"));

    const String back = a;
    EXPECT_EQ(back, "player");
    EXPECT_EQ(u8(String(a) + "!"), "player!");
    EXPECT_EQ(u8(a + String("!")), "player!");
    EXPECT_EQ(u8(a + other), "playerenemy");
    EXPECT_EQ(u8(String("the ") + a), "the player");

    EXPECT_TRUE(StringName().is_empty());
    EXPECT_EQ(StringName(), StringName(""));
    // The empty name hashes to 0, whereas an empty String hashes to 5381, although the two compare
    // equal. The agreement of hashes checked above therefore holds for names with text.
    EXPECT_EQ(StringName().hash(), 0u);
    EXPECT_EQ(StringName(), String());
    EXPECT_FALSE(a.is_empty());
    EXPECT_EQ(a.length(), 6);

    // Order by text: deterministic in every run.
    EXPECT_TRUE(StringName("apple") < StringName("banana"));
    EXPECT_FALSE(StringName("banana") < StringName("apple"));
    // Equal names must not be less than one another, or sorted containers would hold the same name
    // twice.
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(StringName() < StringName("a"));

    StringName copy = a;
    StringName moved = std::move(copy);
    EXPECT_EQ(moved, a);
}

TEST(StringTest, NodePathParsing) {
    struct Case {
        const char *text;
        bool empty;
        bool absolute;
        std::vector<std::string> names;
        std::vector<std::string> subnames;
        const char *as_text;
    };
    // Empty segments are dropped, so "a//b/" has the names a and b and is written back as "a/b";
    // the lone trailing colon of "Node:" goes as well. "/" has no names but is not empty, because
    // being absolute counts. ":position" has only a subname.
    const Case cases[] = {
        {"", true, false, {}, {}, ""},
        {"/root/Level/Car", false, true, {"root", "Level", "Car"}, {}, "/root/Level/Car"},
        {"Body/Mesh", false, false, {"Body", "Mesh"}, {}, "Body/Mesh"},
        {"..", false, false, {".."}, {}, ".."},
        {"../Sibling", false, false, {"..", "Sibling"}, {}, "../Sibling"},
        {".", false, false, {"."}, {}, "."},
        {"Path/To:property:sub", false, false, {"Path", "To"}, {"property", "sub"}, "Path/To:property:sub"},
        {":position", false, false, {}, {"position"}, ":position"},
        {"/", false, true, {}, {}, "/"},
        {"a//b/", false, false, {"a", "b"}, {}, "a/b"},
        {"Node:", false, false, {"Node"}, {}, "Node"},
        {"a::b", true, false, {}, {}, ""}, // invalid: reported, stays empty
    };
    for (const Case &c : cases) {
        const NodePath path(c.text);
        EXPECT_EQ(path.is_empty(), c.empty) << c.text;
        EXPECT_EQ(path.is_absolute(), c.absolute) << c.text;
        // The count must match before the loop indexes by the expected names, since an index out
        // of range reports an error and returns an empty name.
        ASSERT_EQ(path.get_name_count(), static_cast<int64_t>(c.names.size())) << c.text;
        for (size_t i = 0; i < c.names.size(); i++) {
            EXPECT_EQ(path.get_name(static_cast<int64_t>(i)), String(c.names[i].c_str())) << c.text;
        }
        ASSERT_EQ(path.get_subname_count(), static_cast<int64_t>(c.subnames.size())) << c.text;
        for (size_t i = 0; i < c.subnames.size(); i++) {
            EXPECT_EQ(path.get_subname(static_cast<int64_t>(i)), String(c.subnames[i].c_str())) << c.text;
        }
        const String text = path;
        EXPECT_EQ(u8(text), c.as_text) << c.text;
        EXPECT_EQ(NodePath(text), path) << c.text; // the text form parses back
        // Paths that compare equal must hash alike, also when the first was parsed from an untidy
        // spelling such as "a//b/".
        EXPECT_EQ(NodePath(text).hash(), path.hash()) << c.text;
    }

    const NodePath p("/root/Level:transform:origin");
    EXPECT_EQ(p.get_concatenated_names(), String("/root/Level"));
    EXPECT_EQ(NodePath("A/B").get_concatenated_names(), String("A/B"));
    EXPECT_EQ(p.get_concatenated_subnames(), String("transform:origin"));
    // As a property path, the node names are joined into one leading property name, "A/B", and the
    // subname c follows it.
    EXPECT_EQ(String(NodePath("A/B:c").get_as_property_path()), ":A/B:c");
    // The path has two names, root and Level, so 2 is the first index past the end.
    EXPECT_TRUE(p.get_name(2).is_empty()); // out of range: reported, empty
    EXPECT_TRUE(p.get_subname(-1).is_empty());
    EXPECT_TRUE(NodePath().get_name(0).is_empty());

    EXPECT_EQ(NodePath("a/b"), NodePath(String("a/b")));
    // Equality takes in the leading slash, the split between names and subnames, and the order of
    // names.
    EXPECT_NE(NodePath("a/b"), NodePath("/a/b"));
    EXPECT_NE(NodePath("a/b"), NodePath("a:b"));
    EXPECT_NE(NodePath("a/b"), NodePath("b/a"));
    EXPECT_NE(NodePath("a"), NodePath());
    EXPECT_EQ(NodePath(), NodePath(""));
    EXPECT_EQ(NodePath().hash(), 0u);
}
