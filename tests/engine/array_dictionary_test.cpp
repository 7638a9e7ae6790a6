// Array's typed state as scene files and the binding's TypedArray use it, and Dictionary's order
// and operations.

#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// Fixture for the tests below. GoogleTest builds a new one for each test, so each test starts with
// its own runtime. The tests provoke errors on purpose and read them back from the runtime's log;
// table-driven tests clear that log before each case, so an error belongs to the case that raised
// it.
class ArrayDictionary : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override { runtime.set_echo(false); }

    // Gives an empty string when nothing was logged, so it can be streamed into a failure message
    // without a check. With several errors in the log, only the earliest one is returned.
    std::string first_error() const {
        const std::vector<std::string> errors = error_texts(runtime);
        return errors.empty() ? std::string() : errors.front();
    }

    // Matches a part of the text in any logged error, so it is looser than comparing
    // first_error(): it passes wherever the message stands in the log and whatever surrounds it.
    bool reported(const std::string &p_text) const {
        for (const std::string &error : error_texts(runtime)) {
            if (error.find(p_text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Pushes into an untyped Array, so each element keeps its own Variant type. array_of({1, 2.5,
// true}) therefore holds an int, a float and a bool, which gives the conversion tests mixed input.
Array array_of(std::initializer_list<Variant> p_values) {
    Array array;
    for (const Variant &value : p_values) {
        array.push_back(value);
    }
    return array;
}

// The text hides some type differences: a float 1.0 prints as "1", just like an int. Tests that
// care about the stored type check get_type() as well.
std::string text_of(const Variant &p_value) {
    return p_value.stringify().utf8().get_data();
}

} // namespace

TEST_F(ArrayDictionary, TypedArraysRefuseOtherTypesWithTheEnginesError) {
    // Nodes are not reference counted, so this test must delete node and node3d itself at the end.
    // The RefCounted object is released by its Ref.
    Node *node = memnew(Node);
    Node3D *node3d = memnew(Node3D);
    Ref<RefCounted> counted;
    counted.instantiate();
    Node *freed = memnew(Node);
    // The Variant has to be made while the node is still alive. After the memdelete it refers to
    // an object that no longer exists, which is the input the "a freed object" case needs.
    const Variant freed_variant = freed;
    memdelete(freed);

    struct Case {
        const char *what;
        std::function<Array()> run; // returns the array after the operation
        // Compared as a prefix, so an expectation may stop early where the rest of the text
        // varies, as it does with object ids.
        const char *contents;       // its text afterwards
        const char *error;          // the first error, or "" for none
    };
    // The operations are stored as lambdas and run later in the loop, after the log is cleared.
    // Those marked [&] use the locals above by reference, so the objects must stay alive until the
    // loop is done.
    const std::vector<Case> cases = {
        {"push_back of another type",
         [] {
             TypedArray<int64_t> a;
             a.push_back("text");
             return a;
         },
         "[]", "Attempted to push_back a variable of type 'String' into a TypedArray of type 'int'."},
        {"an int goes into a float array as a float",
         [] {
             TypedArray<double> a;
             a.push_back(1);
             return a;
         },
         "[1]", ""},
        {"a String goes into a StringName array as a StringName",
         [] {
             TypedArray<StringName> a;
             a.push_back(String("name"));
             return a;
         },
         "[\"name\"]", ""},
        {"a float does not go into an int array",
         [] {
             TypedArray<int64_t> a;
             // A single float is refused here, not truncated to 1. Converting a whole float array
             // into an int array does truncate; see the "floats into ints truncate" case further
             // down.
             a.push_back(1.5);
             return a;
         },
         "[]", "Attempted to push_back a variable of type 'float' into a TypedArray of type 'int'."},
        {"insert",
         [] {
             TypedArray<Vector3> a;
             a.insert(0, Vector2());
             return a;
         },
         "[]", "Attempted to insert a variable of type 'Vector2' into a TypedArray of type 'Vector3'."},
        {"set",
         [] {
             TypedArray<Vector3> a;
             a.push_back(Vector3(1, 2, 3));
             // The element already at index 0 must survive the refused set, hence the non-zero
             // vector pushed first.
             a.set(0, Vector2());
             return a;
         },
         "[(1, 2, 3)]", "Attempted to set a variable of type 'Vector2' into a TypedArray of type 'Vector3'."},
        {"fill",
         [] {
             TypedArray<Vector3> a;
             // Gives fill two zero vectors to overwrite, so the expected text shows that the
             // refused fill touched neither.
             a.resize(2);
             a.fill(1);
             return a;
         },
         "[(0, 0, 0), (0, 0, 0)]", "Attempted to fill a variable of type 'int' into a TypedArray of type 'Vector3'."},
        {"push_front",
         [] {
             TypedArray<String> a;
             a.push_front(Vector3());
             return a;
         },
         "[]", "Attempted to push_front a variable of type 'Vector3' into a TypedArray of type 'String'."},
        {"append_array takes all or nothing",
         [] {
             TypedArray<Vector3> a;
             // The first element fits and the second does not. Appending one by one would leave
             // [(1, 1, 1)]; the expected empty array shows that nothing is added unless everything
             // fits.
             a.append_array(array_of({Vector3(1, 1, 1), Vector2()}));
             return a;
         },
         "[]", "Attempted to append_array a variable of type 'Vector2' into a TypedArray of type 'Vector3'."},
        {"a null object goes into an object array",
         [] {
             TypedArray<Node> a;
             // Covers both forms of null: a nil Variant and a null Object pointer. Both are
             // accepted and print as <null>.
             a.push_back(Variant());
             a.push_back(static_cast<Object *>(nullptr));
             return a;
         },
         "[<null>, <null>]", ""},
        {"an object of a derived class",
         [&] {
             TypedArray<Node> a;
             a.push_back(node3d);
             return a;
         },
         "[<Node3D#" /* the id follows */, ""},
        {"an object of another class",
         [&] {
             TypedArray<Node> a;
             a.push_back(counted);
             return a;
         },
         "[]",
         "Attempted to push_back an object of type 'RefCounted' into a TypedArray, which does not inherit from "
         "'Node'."},
        {"a base class object into a derived class array",
         [&] {
             TypedArray<Node3D> a;
             a.push_back(node);
             return a;
         },
         "[]",
         "Attempted to push_back an object of type 'Node' into a TypedArray, which does not inherit from 'Node3D'."},
        {"a freed object",
         [&] {
             TypedArray<Node> a;
             a.push_back(freed_variant);
             return a;
         },
         "[]", "Attempted to push_back an invalid (previously freed?) object instance into a 'TypedArray'."},
        {"an untyped array takes anything",
         [] {
             Array a;
             a.push_back(1);
             a.push_back("two");
             return a;
         },
         "[1, \"two\"]", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        runtime.clear_log();
        const Array result = c.run();
        // rfind with position 0 looks only at the start, so a result of 0 means "begins with".
        // Where the expected text is complete, its closing bracket still catches extra elements:
        // "[1]" is not a prefix of "[1, 2]".
        EXPECT_EQ(text_of(result).rfind(c.contents, 0), 0u) << text_of(result);
        if (c.error[0] == '\0') {
            EXPECT_TRUE(error_texts(runtime).empty()) << first_error();
        } else {
            EXPECT_EQ(first_error(), c.error);
        }
    }

    // Converted elements are stored as the array's type.
    TypedArray<double> floats;
    // Checks the stored type directly, because the text would be the same for an unconverted int.
    floats.push_back(2);
    EXPECT_EQ(floats[0].get_type(), Variant::FLOAT);
    TypedArray<StringName> names;
    names.push_back(String("a"));
    EXPECT_EQ(names[0].get_type(), Variant::STRING_NAME);
    // Reached even when a check above fails, since EXPECT macros record the failure and carry on
    // where ASSERT macros would return early.
    memdelete(node);
    memdelete(node3d);
}

TEST_F(ArrayDictionary, ResizeFillsWithTheTypesZero) {
    struct Case {
        const char *what;
        Array array;
        // The type of a new element, which is not always the type of the array: in an array of
        // objects the new elements are nil.
        Variant::Type element_type;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"untyped", Array(), Variant::NIL, "[<null>, <null>]"},
        {"int", TypedArray<int64_t>(), Variant::INT, "[0, 0]"},
        {"Vector3", TypedArray<Vector3>(), Variant::VECTOR3, "[(0, 0, 0), (0, 0, 0)]"},
        {"PackedInt32Array", TypedArray<PackedInt32Array>(), Variant::PACKED_INT32_ARRAY, "[[], []]"},
        {"objects stay nil", TypedArray<Node>(), Variant::NIL, "[<null>, <null>]"},
    };
    for (const Case &c : cases) {
        // Copying an Array shares its storage, so the resize also reaches the array in the table.
        // That does no harm because each case is visited once; the copy is there because the table
        // is const and resize is not.
        Array array = c.array;
        EXPECT_EQ(array.resize(2), OK) << c.what;
        EXPECT_EQ(array[1].get_type(), c.element_type) << c.what;
        EXPECT_EQ(text_of(array), c.text) << c.what;
    }
}

TEST_F(ArrayDictionary, SetTypedOnlyOnAFreshEmptyArray) {
    Array typed;
    typed.set_typed(Variant::OBJECT, "Node", Variant());
    EXPECT_TRUE(typed.is_typed());
    EXPECT_EQ(typed.get_typed_builtin(), Variant::OBJECT);
    EXPECT_EQ(typed.get_typed_class_name(), StringName("Node"));
    EXPECT_EQ(typed.get_typed_script().get_type(), Variant::NIL);
    EXPECT_TRUE(typed.is_same_typed(TypedArray<Node>()));
    EXPECT_FALSE(Array().is_typed());

    struct Case {
        const char *what;
        // Brings a fresh array into the state that makes the following set_typed call fail. It
        // does nothing where the arguments alone are at fault.
        std::function<void(Array &)> prepare;
        uint32_t type;
        const char *class_name;
        Variant script;
        const char *error;
    };
    // Holds a second reference to the array of the "shared" case. It lives outside the lambda so
    // that the reference still exists when set_typed runs; a local in the lambda would be gone by
    // then.
    Array keeper;
    const std::vector<Case> cases = {
        {"not empty", [](Array &a) { a.push_back(1); }, Variant::INT, "", Variant(),
         "Type can only be set when array is empty."},
        {"shared", [&](Array &a) { keeper = a; }, Variant::INT, "", Variant(),
         "Type can only be set when array has no more than one user."},
        {"already typed", [](Array &a) { a.set_typed(Variant::FLOAT, StringName(), Variant()); }, Variant::INT, "",
         Variant(), "Type can only be set once."},
        {"a class name for a builtin type", [](Array &) {}, Variant::INT, "Node", Variant(),
         "Class names can only be set for type OBJECT"},
        {"a script without a class name", [](Array &) {}, Variant::OBJECT, "", Variant("script"),
         "Script class can only be set together with base class name"},
        {"read-only", [](Array &a) { a.make_read_only(); }, Variant::INT, "", Variant(),
         "Array is in read-only state."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        runtime.clear_log();
        Array array;
        c.prepare(array);
        // Read after prepare, because a case may already have typed the array. In "already typed"
        // this is FLOAT, and it must still be FLOAT after the refused change to INT.
        const int64_t type_before = array.get_typed_builtin();
        array.set_typed(c.type, c.class_name, c.script);
        EXPECT_EQ(array.get_typed_builtin(), type_before);
        EXPECT_TRUE(reported(c.error)) << first_error();
    }
}

TEST_F(ArrayDictionary, TypedArraysShareWhenTypedAlikeAndConvertOtherwise) {
    // Typed alike: the TypedArray is the same array.
    TypedArray<int64_t> ints;
    ints.push_back(1);
    TypedArray<int64_t> alias = ints;
    // The cast selects the constructor that takes an Array; without it this would be a plain copy
    // of a TypedArray.
    const TypedArray<int64_t> from_array(static_cast<const Array &>(ints));
    // The braces matter: with parentheses, this line would declare a function with a parameter
    // named ints instead of a variable.
    const TypedArray<int64_t> from_variant{Variant(ints)};
    // Pushing through one handle and reading the size through the others shows that all of them
    // use the same storage.
    alias.push_back(2);
    EXPECT_EQ(from_array.size(), 2);
    EXPECT_EQ(from_variant.size(), 2);
    EXPECT_TRUE(TypedArray<int32_t>().is_same_typed(ints)) << "every integer type is an int array";
    EXPECT_FALSE(TypedArray<Node>().is_same_typed(TypedArray<Node3D>()));

    // Otherwise the elements are converted into a new array, all of them or none.
    struct Case {
        const char *what;
        std::function<Array()> make;
        const char *text;
        const char *error;
    };
    Node3D *node3d = memnew(Node3D);
    Ref<RefCounted> counted;
    counted.instantiate();
    const std::vector<Case> cases = {
        {"untyped numbers into floats",
         [] {
             return TypedArray<double>(array_of({1, 2.5, true}));
         },
         "[1, 2.5, 1]", ""},
        {"floats into ints truncate",
         [] {
             // The inner constructor makes a float array, the outer one converts it. Truncation
             // goes towards zero, so -1.9 becomes -1 and not -2.
             return TypedArray<int64_t>(TypedArray<double>(array_of({1.9, -1.9})));
         },
         "[1, -1]", ""},
        {"strings into names",
         [] {
             return TypedArray<StringName>(array_of({"a", StringName("b")}));
         },
         "[\"a\", \"b\"]", ""},
        {"an element that does not convert",
         [] {
             // The 1 at index 0 would convert, but the failure at index 1 discards the whole
             // result, so the array ends up empty.
             return TypedArray<int64_t>(array_of({1, "x"}));
         },
         "[]", "Unable to convert array index 1 from \"String\" to \"int\"."},
        {"arrays of unrelated types", [] { return TypedArray<Vector3>(TypedArray<int64_t>(array_of({1}))); }, "[]",
         "Cannot assign contents of \"Array[int]\" to \"Array[Vector3]\"."},
        {"derived objects into a base class array",
         [&] {
             // Node3D and Node arrays are not typed alike, so this takes the converting path. It
             // succeeds because the element is also a Node.
             TypedArray<Node3D> derived;
             derived.push_back(node3d);
             return TypedArray<Node>(derived);
         },
         "[<Node3D#", ""},
        {"untyped objects that fit",
         [&] {
             return TypedArray<Node3D>(array_of({node3d, Variant()}));
         },
         "[<Node3D#", ""},
        {"untyped objects that do not fit",
         [&] {
             // The error names Variant types, not classes, which is why both sides of the expected
             // message read "Object".
             return TypedArray<Node>(array_of({node3d, counted}));
         },
         "[]", "Unable to convert array index 1 from \"Object\" to \"Object\"."},
        {"the typed constructor",
         [] {
             return Array(array_of({1, 2}), Variant::FLOAT, StringName(), Variant());
         },
         "[1, 2]", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        runtime.clear_log();
        const Array result = c.make();
        EXPECT_EQ(text_of(result).rfind(c.text, 0), 0u) << text_of(result);
        if (c.error[0] == '\0') {
            EXPECT_TRUE(error_texts(runtime).empty()) << first_error();
        } else {
            EXPECT_TRUE(reported(c.error)) << first_error();
        }
    }

    Array untyped = array_of({1, 2});
    TypedArray<double> converted(untyped);
    EXPECT_EQ(converted[0].get_type(), Variant::FLOAT);
    // Changes the source after the conversion; converted must stay at two elements.
    untyped.push_back(3);
    EXPECT_EQ(converted.size(), 2) << "a converted array is not shared";

    // Assigning a differently typed array is refused and changes nothing.
    runtime.clear_log();
    TypedArray<int64_t> target;
    target.push_back(7);
    // Refused although every element is an int, because the source array itself is untyped.
    // Assignment compares the arrays' types, whereas the constructor converts the elements.
    target = array_of({1, 2, 3});
    EXPECT_EQ(text_of(target), "[7]");
    EXPECT_TRUE(reported("Cannot assign an array with a different element type."));
    // Replaces the [7] with the storage that ints and alias share, which holds [1, 2] here. The
    // push through alias then makes it three elements, seen through target.
    target = alias;
    alias.push_back(3);
    EXPECT_EQ(target.size(), 3) << "a typed-alike array is shared";

    // assign copies the elements, converted, without sharing; an untyped target takes them as they are.
    Array plain;
    plain.assign(ints);
    // ints now holds [1, 2, 3, 9], while plain keeps the three elements it copied.
    ints.push_back(9);
    EXPECT_EQ(text_of(plain), "[1, 2, 3]");
    EXPECT_FALSE(plain.is_typed());

    // Copies made by duplicate and slice keep the type.
    EXPECT_TRUE(ints.duplicate().is_same_typed(ints));
    EXPECT_TRUE(ints.slice(1).is_same_typed(ints));
    memdelete(node3d);
}

TEST_F(ArrayDictionary, DictionaryKeepsInsertionOrder) {
    Dictionary d;
    // "b" goes in before "a", so sorted keys would give a different text from insertion order.
    d["b"] = 1;
    d["a"] = 2;
    d[3] = "three";
    d[Vector2i(1, 1)] = 4;
    EXPECT_EQ(text_of(d.keys()), "[\"b\", \"a\", 3, (1, 1)]");
    EXPECT_EQ(text_of(d.values()), "[1, 2, \"three\", 4]");
    EXPECT_EQ(text_of(d), "{ \"b\": 1, \"a\": 2, 3: \"three\", (1, 1): 4 }");

    struct Case {
        const char *what;
        // Receives a duplicate of d, so each case starts from the same four entries and may change
        // them freely.
        std::function<void(Dictionary &)> change;
        const char *keys;
    };
    const std::vector<Case> cases = {
        {"overwriting keeps the place", [](Dictionary &e) { e["b"] = 10; }, "[\"b\", \"a\", 3, (1, 1)]"},
        {"erase keeps the others' order", [](Dictionary &e) { EXPECT_TRUE(e.erase("a")); }, "[\"b\", 3, (1, 1)]"},
        {"an erased key comes back at the end",
         [](Dictionary &e) {
             e.erase("b");
             e["b"] = 0;
         },
         "[\"a\", 3, (1, 1), \"b\"]"},
        {"erasing a missing key", [](Dictionary &e) { EXPECT_FALSE(e.erase("zz")); }, "[\"b\", \"a\", 3, (1, 1)]"},
        {"merge appends the new keys in their order and keeps existing values",
         [](Dictionary &e) {
             Dictionary other;
             other["z"] = 1;
             // "a" already exists with the value 2, so this entry is skipped, while "z" and "y"
             // are appended in the order they have in other.
             other["a"] = 99;
             other["y"] = 2;
             e.merge(other);
             EXPECT_EQ(int64_t(e["a"]), 2);
         },
         "[\"b\", \"a\", 3, (1, 1), \"z\", \"y\"]"},
        {"merge with overwrite replaces values in place",
         [](Dictionary &e) {
             Dictionary other;
             other["a"] = 99;
             e.merge(other, true);
             EXPECT_EQ(int64_t(e["a"]), 99);
         },
         "[\"b\", \"a\", 3, (1, 1)]"},
        {"clear", [](Dictionary &e) { e.clear(); }, "[]"},
    };
    for (const Case &c : cases) {
        // duplicate is needed because copying a Dictionary shares its entries. With a plain copy,
        // each case would change d and the next one would start from the wrong keys.
        Dictionary copy = d.duplicate();
        c.change(copy);
        EXPECT_EQ(text_of(copy.keys()), c.keys) << c.what;
    }
    EXPECT_EQ(d.size(), 4) << "duplicates were changed, not the original";
}

TEST_F(ArrayDictionary, DictionaryLookupsAndCopies) {
    Dictionary d;
    d[1] = "int";
    d[1.0] = "float";
    d["1"] = "string";
    EXPECT_EQ(d.size(), 3) << "keys of different types are different keys";
    EXPECT_TRUE(d.has(1.0));
    EXPECT_FALSE(d.has(2));
    EXPECT_TRUE(d.has_all(array_of({1, "1"})));
    EXPECT_FALSE(d.has_all(array_of({1, 2})));
    EXPECT_FALSE(d.is_empty());
    EXPECT_TRUE(Dictionary().is_empty());

    // get and the const operator[] never add a key; the const operator[] reports a missing one.
    EXPECT_EQ(String(d.get(1.0)), String("float"));
    EXPECT_EQ(d.get(2).get_type(), Variant::NIL);
    EXPECT_EQ(String(d.get(2, "fallback")), String("fallback"));
    // A const reference to the same dictionary selects the const operator[]. Calling d[2] directly
    // would pick the other overload and add the key.
    const Dictionary &reader = d;
    EXPECT_EQ(reader[2].get_type(), Variant::NIL);
    EXPECT_FALSE(d.has(2));
    // The log is not cleared earlier in this test, so the count also proves that has, has_all and
    // get with a missing key report nothing. The single error comes from reader[2].
    EXPECT_EQ(error_texts(runtime).size(), 1u);
    EXPECT_EQ(d[5].get_type(), Variant::NIL);
    EXPECT_TRUE(d.has(5)) << "the non-const operator[] adds the key";

    EXPECT_EQ(text_of(d.find_key("float")), "1");
    // The key text "1" would also fit the int key 1; the type shows that the float key 1.0 was
    // found.
    EXPECT_EQ(d.find_key("float").get_type(), Variant::FLOAT);
    EXPECT_EQ(d.find_key("missing").get_type(), Variant::NIL);

    // Copies share; duplicate separates, deeply only when asked.
    Dictionary nested;
    nested["list"] = array_of({1});
    Dictionary alias = nested;
    alias["added"] = true;
    EXPECT_TRUE(nested.has("added"));
    Dictionary shallow = nested.duplicate();
    Dictionary deep = nested.duplicate(true);
    // list shares storage with the array inside nested. The push therefore shows up in the shallow
    // copy, which holds the same array, but not in the deep copy, which has its own.
    Array list = nested["list"];
    list.push_back(2);
    EXPECT_EQ(Array(shallow["list"]).size(), 2);
    EXPECT_EQ(Array(deep["list"]).size(), 1);
    // Even a shallow copy has its own set of entries, so a new key does not reach the original.
    shallow["only here"] = 1;
    EXPECT_FALSE(nested.has("only here"));

    // Equality is by entries, whatever their order.
    Dictionary ab;
    ab["a"] = 1;
    ab["b"] = 2;
    Dictionary ba;
    ba["b"] = 2;
    ba["a"] = 1;
    EXPECT_EQ(ab, ba);
    ba["a"] = 3;
    EXPECT_NE(ab, ba);

    // A read-only dictionary refuses writes.
    runtime.clear_log();
    ab.make_read_only();
    EXPECT_TRUE(ab.is_read_only());
    ab["c"] = 3;
    EXPECT_FALSE(ab.erase("a"));
    // ba holds "a" as 3 where ab has 1, so a merge that got through would be visible in the text
    // below.
    ab.merge(ba, true);
    EXPECT_EQ(text_of(ab), "{ \"a\": 1, \"b\": 2 }");
    // One error for each of the three refused writes: the assignment, the erase and the merge. The
    // merge counts once, although ba has two entries.
    EXPECT_EQ(error_texts(runtime).size(), 3u);
    EXPECT_TRUE(reported("Dictionary is in read-only state."));
}
