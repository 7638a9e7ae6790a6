// The Variant types scene files and navigation meshes carry: what a Variant holding one reports,
// prints and converts to, and how bound methods and properties pass them.

#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The element type is spelled out so that literals become exactly what the array stores:
// packed<PackedByteArray, uint8_t>({1, 2, 255}) converts the constants at compile time. Order and
// duplicates are kept.
template <class P, class E> P packed(std::initializer_list<E> p_elements) {
    P array;
    for (const E &element : p_elements) {
        array.push_back(element);
    }
    return array;
}

// Goes through stringify(), so the tables below compare with the text a Variant itself produces.
// The copy is made while the temporary UTF-8 buffer still exists.
std::string text_of(const Variant &p_value) {
    return p_value.stringify().utf8().get_data();
}

// One line of the type table. The C++ type of the value is forgotten once it is in the Variant, so
// the one check that needs it is stored as a function, and rows of different types fit in a single
// vector.
struct TypeRow {
    Variant value;
    Variant::Type type;
    const char *type_name;
    const char *text;
    // Converts the Variant back and compares with the value it was made from.
    std::function<bool(const Variant &)> round_trips;
};

// The lambda captures p_value by copy because the argument is usually a temporary that is gone
// before the check runs. The conversion operator is named outright so that the compiler does not
// have to choose among the many conversions a Variant offers.
template <class T> TypeRow row(const T &p_value, Variant::Type p_type, const char *p_type_name, const char *p_text) {
    return {Variant(p_value), p_type, p_type_name, p_text,
            [p_value](const Variant &p_variant) { return p_variant.operator T() == p_value; }};
}

} // namespace

// Puts every row through the same checks: reported type, type name, printed text, conversion back,
// copying, equality and hashing. A further type is covered by adding a row.
TEST(VariantTypes, TypeNameTextAndRoundTrip) {
    // Expected texts show the number format: whole floats print without a decimal point, 0.123456
    // rounds to 0.1235, and 1e-7 rounds down to 0. Text loses precision that way, so the round
    // trip is checked on the value and not on the printed form. Strings are quoted inside a packed
    // array, which keeps "b c" readable as one element.
    const std::vector<TypeRow> rows = {
        row(Vector2(1, 2.5f), Variant::VECTOR2, "Vector2", "(1, 2.5)"),
        row(Vector2i(3, -4), Variant::VECTOR2I, "Vector2i", "(3, -4)"),
        row(Rect2(0, 0, 1, 1), Variant::RECT2, "Rect2", "[P: (0, 0), S: (1, 1)]"),
        row(Rect2i(1, 2, 3, 4), Variant::RECT2I, "Rect2i", "[P: (1, 2), S: (3, 4)]"),
        row(Vector3(1, 2, 3), Variant::VECTOR3, "Vector3", "(1, 2, 3)"),
        row(Vector3(0.1f, -2.25f, 1e-7f), Variant::VECTOR3, "Vector3", "(0.1, -2.25, 0)"),
        row(Vector3i(1, 2, 3), Variant::VECTOR3I, "Vector3i", "(1, 2, 3)"),
        row(Transform2D(), Variant::TRANSFORM2D, "Transform2D", "[X: (1, 0), Y: (0, 1), O: (0, 0)]"),
        row(Vector4(1, 2, 3, 4.5f), Variant::VECTOR4, "Vector4", "(1, 2, 3, 4.5)"),
        row(Vector4i(1, -2, 3, 4), Variant::VECTOR4I, "Vector4i", "(1, -2, 3, 4)"),
        row(Plane(0, 1, 0, 2.5f), Variant::PLANE, "Plane", "[N: (0, 1, 0), D: 2.5]"),
        row(Quaternion(), Variant::QUATERNION, "Quaternion", "(0, 0, 0, 1)"),
        row(AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), Variant::AABB, "AABB", "[P: (1, 2, 3), S: (4, 5, 6)]"),
        row(Basis(), Variant::BASIS, "Basis", "[X: (1, 0, 0), Y: (0, 1, 0), Z: (0, 0, 1)]"),
        row(Transform3D(Basis(), Vector3(1, 2, 3)), Variant::TRANSFORM3D, "Transform3D",
            "[X: (1, 0, 0), Y: (0, 1, 0), Z: (0, 0, 1), O: (1, 2, 3)]"),
        row(Color(1, 0.5f, 0.123456f), Variant::COLOR, "Color", "(1, 0.5, 0.1235, 1)"),
        row(packed<PackedByteArray, uint8_t>({1, 2, 255}), Variant::PACKED_BYTE_ARRAY, "PackedByteArray",
            "[1, 2, 255]"),
        row(packed<PackedInt32Array, int32_t>({-1, 7}), Variant::PACKED_INT32_ARRAY, "PackedInt32Array", "[-1, 7]"),
        row(packed<PackedInt64Array, int64_t>({int64_t(1) << 40}), Variant::PACKED_INT64_ARRAY, "PackedInt64Array",
            "[1099511627776]"),
        row(packed<PackedFloat32Array, float>({0.5f, 2}), Variant::PACKED_FLOAT32_ARRAY, "PackedFloat32Array",
            "[0.5, 2]"),
        row(packed<PackedFloat64Array, double>({0.1, -3}), Variant::PACKED_FLOAT64_ARRAY, "PackedFloat64Array",
            "[0.1, -3]"),
        row(packed<PackedStringArray, String>({"a", "b c"}), Variant::PACKED_STRING_ARRAY, "PackedStringArray",
            "[\"a\", \"b c\"]"),
        row(packed<PackedVector2Array, Vector2>({Vector2(1, 2)}), Variant::PACKED_VECTOR2_ARRAY, "PackedVector2Array",
            "[(1, 2)]"),
        row(packed<PackedVector3Array, Vector3>({Vector3(1, 2, 3), Vector3(4, 5, 6)}), Variant::PACKED_VECTOR3_ARRAY,
            "PackedVector3Array", "[(1, 2, 3), (4, 5, 6)]"),
        row(PackedVector3Array(), Variant::PACKED_VECTOR3_ARRAY, "PackedVector3Array", "[]"),
        row(packed<PackedColorArray, Color>({Color(1, 0, 0)}), Variant::PACKED_COLOR_ARRAY, "PackedColorArray",
            "[(1, 0, 0, 1)]"),
    };
    for (const TypeRow &r : rows) {
        // Adds the row's text to any failure below, since the checks themselves do not say which
        // row they are on.
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.value.get_type(), r.type);
        EXPECT_EQ(Variant::get_type_name(r.value.get_type()), String(r.type_name));
        EXPECT_EQ(text_of(r.value), r.text);
        EXPECT_TRUE(r.round_trips(r.value));
        const Variant copy = r.value;
        EXPECT_EQ(copy, r.value);
        EXPECT_TRUE(r.round_trips(copy));
        // Equal Variants must hash alike, or a Dictionary could miss a key that is present.
        EXPECT_EQ(copy.hash(), r.value.hash());
        // Every other type differs, even where the text is the same.
        for (const TypeRow &other : rows) {
            // Rows of the same type are skipped, which covers the row itself and the second
            // Vector3 and PackedVector3Array rows. Both loops run over the full table, so each
            // pair of different types is compared in both orders.
            if (other.type != r.type) {
                EXPECT_NE(other.value, r.value) << other.text;
            }
        }
    }
    // Projection has no row in the table, so its name is checked by itself.
    EXPECT_EQ(Variant::get_type_name(Variant::PROJECTION), String("Projection"));
}

// A Variant of these types counts as true when it differs from the type's default value, which
// need not be all zeros. Packed arrays go by whether they are empty.
TEST(VariantTypes, TruthIsNotTheTypesZero) {
    struct Case {
        const char *what;
        Variant value;
        bool expected;
    };
    // The identity Transform2D holds ones yet is false, being the default, and moving only its
    // origin makes it true. A Rect2 at (1, 0) with no size is true, so area is not what decides.
    // One zero or one empty string in a packed array is enough to make it true.
    const std::vector<Case> cases = {
        {"empty Rect2", Rect2(), false},
        {"Rect2 with a size", Rect2(0, 0, 1, 0), true},
        {"Rect2 away from the origin", Rect2(1, 0, 0, 0), true},
        {"zero Vector2i", Vector2i(), false},
        {"Vector2i", Vector2i(0, 1), true},
        {"empty AABB", AABB(), false},
        {"zero Plane", Plane(), false},
        {"Plane", Plane(0, 1, 0, 0), true},
        {"identity Transform2D", Transform2D(), false},
        {"moved Transform2D", Transform2D(0, Vector2(1, 0)), true},
        {"zero Vector4", Vector4(), false},
        {"Vector4i", Vector4i(0, 0, 0, 1), true},
        {"empty PackedInt32Array", PackedInt32Array(), false},
        {"PackedInt32Array holding a zero", packed<PackedInt32Array, int32_t>({0}), true},
        {"PackedStringArray holding an empty string", packed<PackedStringArray, String>({""}), true},
        {"empty PackedVector3Array", PackedVector3Array(), false},
    };
    for (const Case &c : cases) {
        // Asks in both ways a caller can, since booleanize() and the bool conversion have to
        // agree.
        EXPECT_EQ(c.value.booleanize(), c.expected) << c.what;
        EXPECT_EQ(bool(c.value), c.expected) << c.what;
    }
}

TEST(VariantTypes, ConversionsBetweenRelatedTypes) {
    // The float and integer forms convert into each other, truncating towards zero.
    EXPECT_EQ(Variant(Vector2i(1, 2)).operator Vector2(), Vector2(1, 2));
    // Truncation gives -1 for -1.7, where rounding down would give -2. Negative inputs are in
    // these cases because positive ones cannot tell the two apart.
    EXPECT_EQ(Variant(Vector2(1.7f, -1.7f)).operator Vector2i(), Vector2i(1, -1));
    EXPECT_EQ(Variant(Vector3i(1, 2, 3)).operator Vector3(), Vector3(1, 2, 3));
    EXPECT_EQ(Variant(Vector3(2.9f, -0.5f, 3)).operator Vector3i(), Vector3i(2, 0, 3));
    // Position and size are truncated separately, so the far corner can move: 0.5 + 2.5 ends at 3
    // along x, but the result ends at 0 + 2 = 2.
    EXPECT_EQ(Variant(Rect2(0.5f, 1.5f, 2.5f, 3.5f)).operator Rect2i(), Rect2i(0, 1, 2, 3));
    EXPECT_EQ(Variant(Rect2i(1, 2, 3, 4)).operator Rect2(), Rect2(1, 2, 3, 4));
    EXPECT_EQ(Variant(Vector4(1.5f, 2, 3, 4)).operator Vector4i(), Vector4i(1, 2, 3, 4));
    EXPECT_EQ(Variant(Vector4i(1, 2, 3, 4)).operator Vector4(), Vector4(1, 2, 3, 4));
    // Anything else gives the type's zero.
    EXPECT_EQ(Variant("text").operator Rect2(), Rect2());
    // Even a Vector3 does not become an AABB at that position; an unrelated type gives the default
    // box.
    EXPECT_EQ(AABB(Variant(Vector3(1, 2, 3))), AABB());
    // For a packed array the fallback is an empty one. The 5 is not wrapped as a single element.
    EXPECT_TRUE(Variant(5).operator PackedVector3Array().is_empty());

    // An Array converts element by element, each as Variant converts it; a packed array gives an Array.
    Array mixed;
    mixed.push_back(1);
    mixed.push_back(2.9);
    mixed.push_back("3");
    mixed.push_back(Vector3(1, 2, 3));
    // Element by element: 1 stays, 2.9 truncates to 2, the string "3" is read as a number, and the
    // Vector3 has no integer form and becomes 0. The unusable element keeps its place, so the size
    // stays 4 and later indices do not shift.
    const PackedInt32Array ints = mixed;
    // The extra parentheses are needed: the macro would otherwise take the comma between the
    // template arguments as the start of another argument.
    EXPECT_EQ(ints, (packed<PackedInt32Array, int32_t>({1, 2, 3, 0})));
    // The same conversion has to work when the Array is itself held in a Variant, which is how
    // property values and call arguments arrive.
    EXPECT_EQ(Variant(mixed).operator PackedInt32Array(), ints);
    // Going to strings nothing falls back to a default, since numbers and vectors have a printed
    // form: the Vector3 becomes "(1, 2, 3)".
    const PackedStringArray strings = mixed;
    EXPECT_EQ(strings, (packed<PackedStringArray, String>({"1", "2.9", "3", "(1, 2, 3)"})));

    const PackedVector3Array points = packed<PackedVector3Array, Vector3>({Vector3(1, 2, 3), Vector3(4, 5, 6)});
    const Array from_points(points);
    // Guards the index on the next lines; the elements are then checked for type as well as value.
    ASSERT_EQ(from_points.size(), 2);
    EXPECT_EQ(from_points[1].get_type(), Variant::VECTOR3);
    EXPECT_EQ(Vector3(from_points[1]), Vector3(4, 5, 6));
    EXPECT_EQ(Variant(points).operator Array(), from_points);
    EXPECT_EQ(PackedVector3Array(from_points), points);
    // A Variant has one integer and one floating-point type, so elements widen on the way out: a
    // 32-bit float becomes FLOAT and a byte becomes INT.
    EXPECT_EQ(Array(packed<PackedFloat32Array, float>({0.5f}))[0].get_type(), Variant::FLOAT);
    EXPECT_EQ(Array(packed<PackedByteArray, uint8_t>({7}))[0].get_type(), Variant::INT);
    EXPECT_EQ(Array(packed<PackedStringArray, String>({"s"}))[0].get_type(), Variant::STRING);

    struct CanConvert {
        Variant::Type from;
        Variant::Type to;
        bool expected;
    };
    // can_convert() judges by type alone, without a value. Array and packed arrays convert both
    // ways, but one packed type does not convert straight to another: PackedInt32Array to
    // PackedVector3Array is false although each of them converts to and from Array.
    const std::vector<CanConvert> can_convert = {
        {Variant::VECTOR2, Variant::VECTOR2I, true},
        {Variant::RECT2I, Variant::RECT2, true},
        {Variant::ARRAY, Variant::PACKED_VECTOR3_ARRAY, true},
        {Variant::PACKED_INT32_ARRAY, Variant::ARRAY, true},
        {Variant::RECT2, Variant::AABB, false},
        {Variant::PACKED_INT32_ARRAY, Variant::PACKED_VECTOR3_ARRAY, false},
        {Variant::PLANE, Variant::STRING, true},
    };
    for (const CanConvert &c : can_convert) {
        EXPECT_EQ(Variant::can_convert(c.from, c.to), c.expected)
            << Variant::get_type_name(c.from).utf8().get_data() << " to "
            << Variant::get_type_name(c.to).utf8().get_data();
    }
}

// Packed arrays behave as values even if copies share storage inside: a change through one
// variable must not show in another. Each block changes one side after a copy and then looks at
// the other.
TEST(VariantTypes, PackedArraysAreValuesInsideVariants) {
    PackedVector3Array points = packed<PackedVector3Array, Vector3>({Vector3(1, 0, 0)});
    const Variant held = points;
    // Growing the original comes after the Variant was made, so a size of 2 below would mean that
    // the two still share their contents.
    points.push_back(Vector3(2, 0, 0));
    EXPECT_EQ(held.operator PackedVector3Array().size(), 1) << "the Variant keeps the value it was given";

    // The opposite direction: writing to an array taken out of the Variant leaves the Variant's
    // own element at (1, 0, 0).
    PackedVector3Array taken = held;
    taken.set(0, Vector3(9, 9, 9));
    EXPECT_EQ(held.operator PackedVector3Array()[0], Vector3(1, 0, 0));

    // An Array shares its Variants, but a packed array read from one is still a copy.
    Array polygons;
    polygons.push_back(packed<PackedInt32Array, int32_t>({0, 1, 2}));
    PackedInt32Array polygon = polygons[0];
    // To change a polygon inside the Array, the edited copy has to be stored back; appending to
    // the local one leaves the stored polygon at three elements.
    polygon.push_back(3);
    EXPECT_EQ(polygons[0].operator PackedInt32Array().size(), 3);

    // Equal contents are equal and hash alike, however they were built.
    const Variant a = packed<PackedFloat64Array, double>({1, 2});
    // Built by resize and set where the other was built by push_back, so any difference in spare
    // capacity must not affect equality or the hash.
    PackedFloat64Array grown;
    grown.resize(2);
    grown.set(0, 1);
    grown.set(1, 2);
    const Variant b = grown;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, Variant(packed<PackedFloat64Array, double>({2, 1})));
    // Different contents are not bound to hash differently in general. This pair shows that the
    // order of elements goes into the hash.
    EXPECT_NE(a.hash(), Variant(packed<PackedFloat64Array, double>({2, 1})).hash());

    // As dictionary keys the maths types are told apart by value.
    Dictionary cells;
    // Vector2i(1, 2) and Vector2(1, 2) have equal components but different types, so they are
    // separate keys. The third assignment reuses the first key and replaces "a" with "c", leaving
    // two entries.
    cells[Vector2i(1, 2)] = "a";
    cells[Vector2(1, 2)] = "b";
    cells[Vector2i(1, 2)] = "c";
    EXPECT_EQ(cells.size(), 2);
    EXPECT_EQ(String(cells[Vector2i(1, 2)]), String("c"));
}

// Checks that a TypedArray knows its element type for the newer Variant types, and that it
// enforces that type when elements are added.
TEST(VariantTypes, TypedArraysOfTheNewTypes) {
    // The runtime has to exist before the bad push_back below, because the refusal is reported
    // through its log and read back with error_texts().
    engine::Runtime runtime;
    runtime.set_echo(false);
    TypedArray<PackedInt32Array> polygons;
    EXPECT_EQ(polygons.get_typed_builtin(), Variant::PACKED_INT32_ARRAY);
    polygons.push_back(packed<PackedInt32Array, int32_t>({0, 1, 2}));
    // An element of the wrong type is refused with a logged error and nothing is added, so the
    // size stays at 1. A caller that ignores the log would see only a missing element.
    polygons.push_back(Vector3());
    EXPECT_EQ(polygons.size(), 1);
    ASSERT_FALSE(error_texts(runtime).empty());
    EXPECT_EQ(error_texts(runtime)[0],
              "Attempted to push_back a variable of type 'Vector3' into a TypedArray of type 'PackedInt32Array'.");

    // The field is a plain Array, so these rows also show that the element type survives the
    // conversion from TypedArray.
    struct Case {
        const char *what;
        Array array;
        Variant::Type type;
    };
    // Several C++ types share one Variant type: int32_t and uint8_t both give INT. The width of
    // the C++ type is therefore not part of what the array records.
    const std::vector<Case> cases = {
        {"int32_t", TypedArray<int32_t>(), Variant::INT},
        {"uint8_t", TypedArray<uint8_t>(), Variant::INT},
        {"float", TypedArray<float>(), Variant::FLOAT},
        {"Vector2i", TypedArray<Vector2i>(), Variant::VECTOR2I},
        {"Rect2", TypedArray<Rect2>(), Variant::RECT2},
        {"AABB", TypedArray<AABB>(), Variant::AABB},
        {"Plane", TypedArray<Plane>(), Variant::PLANE},
        {"Transform2D", TypedArray<Transform2D>(), Variant::TRANSFORM2D},
        {"Vector4", TypedArray<Vector4>(), Variant::VECTOR4},
        {"PackedVector3Array", TypedArray<PackedVector3Array>(), Variant::PACKED_VECTOR3_ARRAY},
        {"PackedStringArray", TypedArray<PackedStringArray>(), Variant::PACKED_STRING_ARRAY},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.array.get_typed_builtin(), c.type) << c.what;
    }
}

namespace {

// Stands in for a navigation mesh: its vertices and polygons are properties, and it has methods
// that take and give packed arrays.
class PathHolder : public Object {
    GDCLASS(PathHolder, Object)

public:
    // The storage is public so that the test can look at what a setter stored without going back
    // through the getter.
    PackedVector3Array vertices;
    TypedArray<PackedInt32Array> polygons;

    void set_vertices(const PackedVector3Array &p_vertices) { vertices = p_vertices; }
    PackedVector3Array get_vertices() const { return vertices; }
    void set_polygons(const TypedArray<PackedInt32Array> &p_polygons) { polygons = p_polygons; }
    TypedArray<PackedInt32Array> get_polygons() const { return polygons; }
    // Works on a copy of the argument. Looping by non-const reference writes into that copy, and
    // the caller's points stay as they were.
    PackedVector3Array shifted(const PackedVector3Array &p_points, const Vector3 &p_offset) const {
        PackedVector3Array result = p_points;
        for (Vector3 &point : result) {
            point += p_offset;
        }
        return result;
    }
    // Needs at least one point, because the first one seeds the box. Starting there with zero
    // size, and not from a default Rect2, keeps the origin out of the result when no point lies
    // there.
    Rect2 bounds(const PackedVector2Array &p_points) const {
        Rect2 box(p_points[0], Vector2());
        for (const Vector2 &point : p_points) {
            box.expand_to(point);
        }
        return box;
    }

protected:
    // The names given here are the ones call(), set() and get() use. A property refers to its
    // setter and getter by name, so those methods are bound before ADD_PROPERTY mentions them.
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("set_vertices", "vertices"), &PathHolder::set_vertices);
        ClassDB::bind_method(D_METHOD("get_vertices"), &PathHolder::get_vertices);
        ClassDB::bind_method(D_METHOD("set_polygons", "polygons"), &PathHolder::set_polygons);
        ClassDB::bind_method(D_METHOD("get_polygons"), &PathHolder::get_polygons);
        ClassDB::bind_method(D_METHOD("shifted", "points", "offset"), &PathHolder::shifted);
        ClassDB::bind_method(D_METHOD("bounds", "points"), &PathHolder::bounds);
        ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR3_ARRAY, "vertices"), "set_vertices", "get_vertices");
        // The property's type says only ARRAY; the element type travels in the hint string, which
        // the property list test below reads.
        ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "polygons", PROPERTY_HINT_ARRAY_TYPE, "PackedInt32Array"),
                     "set_polygons", "get_polygons");
    }
};

} // namespace

TEST(VariantTypes, BoundMethodsAndPropertiesPassPackedArrays) {
    engine::Runtime runtime;
    // Registration has to come before the object is made and used, since the calls below find
    // methods and properties by their bound names.
    register_once<PathHolder>();
    PathHolder *holder = memnew(PathHolder);
    const PackedVector3Array points = packed<PackedVector3Array, Vector3>({Vector3(1, 2, 3), Vector3(4, 5, 6)});

    // Both arguments are packed into Variants for the call and unpacked to the C++ parameter
    // types, and the result comes back as a Variant. Its type is asserted first, because
    // converting a wrong type would give an empty array and hide the cause.
    const Variant shifted = holder->call("shifted", points, Vector3(1, 0, 0));
    ASSERT_EQ(shifted.get_type(), Variant::PACKED_VECTOR3_ARRAY);
    EXPECT_EQ(shifted.operator PackedVector3Array(),
              (packed<PackedVector3Array, Vector3>({Vector3(2, 2, 3), Vector3(5, 5, 6)})));
    EXPECT_EQ(points[0], Vector3(1, 2, 3)) << "the caller's array is not touched";

    const Variant bounds =
        holder->call("bounds", packed<PackedVector2Array, Vector2>({Vector2(1, 5), Vector2(-1, 2), Vector2(3, 3)}));
    ASSERT_EQ(bounds.get_type(), Variant::RECT2);
    // The box starts at (1, 5) with no size, grows to position (-1, 2) and size (2, 3), then
    // reaches x = 3, which makes the size (4, 3).
    EXPECT_EQ(bounds.operator Rect2(), Rect2(-1, 2, 4, 3));

    // Scene files set these properties by name, with the Variants the reader made.
    holder->set("vertices", points);
    // Checks the field and the getter separately, so a failure shows whether storing or reading
    // back went wrong.
    EXPECT_EQ(holder->vertices, points);
    EXPECT_EQ(holder->get("vertices").operator PackedVector3Array(), points);
    // Deliberately an untyped Array, while the setter takes a TypedArray. The binding has to
    // convert it, and the stored array must then report PACKED_INT32_ARRAY as its element type.
    Array polygons;
    polygons.push_back(packed<PackedInt32Array, int32_t>({0, 1, 2}));
    holder->set("polygons", polygons);
    ASSERT_EQ(holder->polygons.size(), 1);
    EXPECT_EQ(holder->polygons.get_typed_builtin(), Variant::PACKED_INT32_ARRAY);
    const Variant read_back = holder->get("polygons");
    // The getter's TypedArray is an ordinary ARRAY once inside a Variant, so each polygon is read
    // out and converted on its own.
    EXPECT_EQ(read_back.get_type(), Variant::ARRAY);
    EXPECT_EQ(read_back.operator Array()[0].operator PackedInt32Array(),
              (packed<PackedInt32Array, int32_t>({0, 1, 2})));

    const TypedArray<Dictionary> properties = holder->get_property_list();
    // The list has exactly the two declared properties, in the order of the ADD_PROPERTY calls,
    // which the fixed indices below rely on.
    ASSERT_EQ(properties.size(), 2);
    EXPECT_EQ(int64_t(Dictionary(properties[0])["type"]), int64_t(Variant::PACKED_VECTOR3_ARRAY));
    EXPECT_EQ(String(Dictionary(properties[1])["hint_string"]), String("PackedInt32Array"));
    // No error may be logged by any step, including the conversion from the untyped Array.
    EXPECT_TRUE(error_texts(runtime).empty());
    // PathHolder derives from Object and is not reference counted, so what memnew made has to be
    // released by hand, here while the runtime still exists.
    memdelete(holder);
}
