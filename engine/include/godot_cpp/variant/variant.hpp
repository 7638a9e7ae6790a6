/*
 * Defines a tagged value that holds one of the engine's types at a time, from nothing at all
 * through numbers, text and vectors to objects and arrays. Each constructor picks one alternative
 * of a std::variant, widening integers to int64_t and float to double; the conversion operators
 * read the value back, the narrow numeric ones going through the 64-bit ones. Objects are the
 * special case, kept as a pointer, an id and a reference-count flag, with retain_object and
 * release_object as a pair. The include at the end follows the class so that its templates see the
 * complete type.
 */
#pragma once

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/color.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/node_path.hpp>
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
#include <godot_cpp/variant/quaternion.hpp>
#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/rect2i.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/transform2d.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector2i.hpp>
#include <godot_cpp/variant/vector3.hpp>
#include <godot_cpp/variant/vector3i.hpp>
#include <godot_cpp/variant/vector4.hpp>
#include <godot_cpp/variant/vector4i.hpp>

#include <variant>

namespace engine {
// Declared ahead because the friend declaration in Variant uses a qualified name, which must
// already be known to the compiler.
struct VariantAccess;
} // namespace engine

namespace godot {

// An incomplete type is enough, since Object is used here only through pointers.
class Object;

class Variant {
public:
    // The order is tied to Storage, which skips two of these entries, so a Type can't be used
    // directly as a storage index. Up to TRANSFORM3D the numbers agree (FLOAT is 3 in both). COLOR
    // is 20 here but index 19 in Storage, and DICTIONARY is 27 here but index 25. A new entry
    // needs its place in both lists and a fresh look at these offsets.
    enum Type {
        NIL,
        BOOL,
        INT,
        FLOAT,
        STRING,
        VECTOR2,
        VECTOR2I,
        RECT2,
        RECT2I,
        VECTOR3,
        VECTOR3I,
        TRANSFORM2D,
        VECTOR4,
        VECTOR4I,
        PLANE,
        QUATERNION,
        AABB,
        BASIS,
        TRANSFORM3D,
        PROJECTION,
        COLOR,
        STRING_NAME,
        NODE_PATH,
        RID,
        OBJECT,
        CALLABLE,
        SIGNAL,
        DICTIONARY,
        ARRAY,
        PACKED_BYTE_ARRAY,
        PACKED_INT32_ARRAY,
        PACKED_INT64_ARRAY,
        PACKED_FLOAT32_ARRAY,
        PACKED_FLOAT64_ARRAY,
        PACKED_STRING_ARRAY,
        PACKED_VECTOR2_ARRAY,
        PACKED_VECTOR3_ARRAY,
        PACKED_COLOR_ARRAY,
        // The count of the entries above, 38, and not a type that a value can have. It suits table
        // sizes and loop bounds.
        VARIANT_MAX
    };

    // The first alternative of Storage is std::monostate, so a default-made value is NIL.
    Variant() = default;
    // Copying can't be left to std::variant alone: a plain copy of ObjectData would duplicate the
    // pointer without taking a reference on a reference-counted object.
    Variant(const Variant &p_other);
    // Being noexcept lets containers such as std::vector move the elements when they grow, rather
    // than copy them.
    Variant(Variant &&p_other) noexcept;
    ~Variant();
    Variant &operator=(const Variant &p_other);
    Variant &operator=(Variant &&p_other) noexcept;

    Variant(bool p_value) : data(p_value) {}
    // The fixed-width forms only, as the binding: an integer type that is none of them is ambiguous.
    Variant(int64_t p_value) : data(p_value) {}
    // The narrower integers all end up as int64_t, so the original width is not remembered. Signed
    // values keep their sign: int8_t(-1) is stored as -1.
    Variant(int32_t p_value) : data(int64_t(p_value)) {}
    Variant(int16_t p_value) : data(int64_t(p_value)) {}
    Variant(int8_t p_value) : data(int64_t(p_value)) {}
    // Keeps the 64 bits rather than the number: the largest uint64_t is stored as -1, and the cast
    // in operator uint64_t turns -1 back into the largest value.
    Variant(uint64_t p_value) : data(int64_t(p_value)) {}
    Variant(uint32_t p_value) : data(int64_t(p_value)) {}
    Variant(uint16_t p_value) : data(int64_t(p_value)) {}
    Variant(uint8_t p_value) : data(int64_t(p_value)) {}
    // Widening is exact but doesn't recover lost digits: 0.1f is stored as about 0.100000001,
    // which is not the double 0.1.
    Variant(float p_value) : data(double(p_value)) {}
    Variant(double p_value) : data(p_value) {}
    Variant(const String &p_value) : data(p_value) {}
    // Without this overload a string literal would choose the bool constructor, because the
    // built-in conversion from pointer to bool outranks the user-defined one to String.
    Variant(const char *p_value) : data(String(p_value)) {}
    Variant(const char32_t *p_value) : data(String(p_value)) {}
    Variant(const StringName &p_value) : data(p_value) {}
    Variant(const NodePath &p_value) : data(p_value) {}
    Variant(const Vector2 &p_value) : data(p_value) {}
    Variant(const Vector2i &p_value) : data(p_value) {}
    Variant(const Rect2 &p_value) : data(p_value) {}
    Variant(const Rect2i &p_value) : data(p_value) {}
    Variant(const Vector3 &p_value) : data(p_value) {}
    Variant(const Vector3i &p_value) : data(p_value) {}
    Variant(const Transform2D &p_value) : data(p_value) {}
    Variant(const Vector4 &p_value) : data(p_value) {}
    Variant(const Vector4i &p_value) : data(p_value) {}
    Variant(const Plane &p_value) : data(p_value) {}
    Variant(const Quaternion &p_value) : data(p_value) {}
    // The leading :: is required: inside this class AABB names the enumerator of Type, which hides
    // the struct. The same holds for RID.
    Variant(const ::godot::AABB &p_value) : data(p_value) {}
    Variant(const Basis &p_value) : data(p_value) {}
    Variant(const Transform3D &p_value) : data(p_value) {}
    Variant(const Color &p_value) : data(p_value) {}
    Variant(const ::godot::RID &p_value) : data(p_value) {}
    // Defined elsewhere, unlike its neighbours, because filling an ObjectData takes facts about
    // the object that can't be asked of an incomplete type.
    Variant(const Object *p_object);
    Variant(const Callable &p_value) : data(p_value) {}
    Variant(const Dictionary &p_value) : data(p_value) {}
    Variant(const Array &p_value) : data(p_value) {}
    Variant(const PackedByteArray &p_value) : data(p_value) {}
    Variant(const PackedInt32Array &p_value) : data(p_value) {}
    Variant(const PackedInt64Array &p_value) : data(p_value) {}
    Variant(const PackedFloat32Array &p_value) : data(p_value) {}
    Variant(const PackedFloat64Array &p_value) : data(p_value) {}
    Variant(const PackedStringArray &p_value) : data(p_value) {}
    Variant(const PackedVector2Array &p_value) : data(p_value) {}
    Variant(const PackedVector3Array &p_value) : data(p_value) {}
    Variant(const PackedColorArray &p_value) : data(p_value) {}

    Type get_type() const;
    static String get_type_name(Type p_type);

    // None of these conversions is explicit, so a value can be assigned straight to a typed
    // variable. Where several conversions fit equally well, the caller has to name the type.
    operator bool() const;
    operator int64_t() const;
    // Reads the 64-bit value first and then cuts it down without a range check: 4294967297, which
    // is 2^32 + 1, comes back as 1. The other narrow integer forms work the same way, so 300 read
    // as uint8_t gives 44.
    operator int32_t() const { return int32_t(operator int64_t()); }
    operator uint64_t() const { return uint64_t(operator int64_t()); }
    operator uint32_t() const { return uint32_t(operator int64_t()); }
    operator int16_t() const { return int16_t(operator int64_t()); }
    operator uint16_t() const { return uint16_t(operator int64_t()); }
    operator int8_t() const { return int8_t(operator int64_t()); }
    operator uint8_t() const { return uint8_t(operator int64_t()); }
    operator double() const;
    operator float() const { return float(operator double()); }
    operator String() const;
    operator StringName() const;
    operator NodePath() const;
    operator Vector2() const;
    operator Vector2i() const;
    operator Rect2() const;
    operator Rect2i() const;
    operator Vector3() const;
    operator Vector3i() const;
    operator Transform2D() const;
    operator Vector4() const;
    operator Vector4i() const;
    operator Plane() const;
    operator Quaternion() const;
    operator ::godot::AABB() const;
    operator Basis() const;
    operator Transform3D() const;
    operator Color() const;
    operator ::godot::RID() const;
    // A freed object reads back as null, never as a dangling pointer.
    operator Object *() const;
    operator Callable() const;
    operator Dictionary() const;
    operator Array() const;
    operator PackedByteArray() const;
    operator PackedInt32Array() const;
    operator PackedInt64Array() const;
    operator PackedFloat32Array() const;
    operator PackedFloat64Array() const;
    operator PackedStringArray() const;
    operator PackedVector2Array() const;
    operator PackedVector3Array() const;
    operator PackedColorArray() const;

    // A named spelling of the Object * conversion, with the same null result for a freed object.
    Object *get_validated_object() const { return operator Object *(); }

    bool booleanize() const;
    String stringify() const;
    uint32_t hash() const;
    Variant duplicate(bool p_deep = false) const;

    bool operator==(const Variant &p_other) const;
    // Written as the negation of == so that the two can't disagree.
    bool operator!=(const Variant &p_other) const { return !(*this == p_other); }
    bool operator<(const Variant &p_other) const;

    // Strict: only between types that stand for the same value (numbers, names, paired vectors, arrays).
    static bool can_convert_strict(Type p_from, Type p_to);
    static bool can_convert(Type p_from, Type p_to);

private:
    // Gives the engine side access to data and ObjectData without making either of them public.
    friend struct ::engine::VariantAccess;

    // Carries the id beside the pointer because the pointer alone can't tell whether the object
    // still exists.
    struct ObjectData {
        Object *object = nullptr;
        uint64_t id = 0;
        // Known once, so that copies and releases need no cast.
        bool ref_counted = false;
        // Identity is the id, not the address, since memory can be reused for another object after
        // a free. Two default-made entries both have id 0 and compare equal.
        bool operator==(const ObjectData &p_other) const { return id == p_other.id; }
    };

    // In the order of Type; PROJECTION and SIGNAL have no storage yet.
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, String, Vector2, Vector2i, Rect2, Rect2i, Vector3, Vector3i,
                     Transform2D, Vector4, Vector4i, Plane, Quaternion, ::godot::AABB, Basis, Transform3D, Color,
                     StringName, NodePath, ::godot::RID, ObjectData, Callable, Dictionary, Array, PackedByteArray,
                     PackedInt32Array, PackedInt64Array, PackedFloat32Array, PackedFloat64Array, PackedStringArray,
                     PackedVector2Array, PackedVector3Array, PackedColorArray>;

    // The std::variant knows nothing about reference counts, so overwriting it directly while it
    // holds a reference-counted ObjectData would skip release_object and leave the count too high.
    Storage data;

    void release_object();
    void retain_object();
    // Gives null when another alternative is held, so test the result before use. T must be an
    // exact storage type: int64_t works, int32_t doesn't compile. The pointer leads into data and
    // must not be kept past the next assignment.
    template <class T> const T *get_if() const { return std::get_if<T>(&data); }
};

} // namespace godot

#include <godot_cpp/variant/variant_templates.inc>
