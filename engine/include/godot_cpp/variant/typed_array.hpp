/*
 * Maps a C++ element type to the runtime type tag of an Array, and wraps Array so that the tag is
 * set at construction. TypedArrayElement does the mapping at compile time; TypedArray passes its
 * result to set_typed and then relies on is_same_typed to decide whether another array can be
 * shared. Assignment rejects a mismatch, while construction tries to convert the elements.
 */
#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <type_traits>

namespace godot {

class Object;

namespace internal {

// Fallback for a type with no specialisation. It compiles without complaint and gives NIL, so a
// new built-in element type needs its own line in the list below.
template <class T, class = void> struct TypedArrayElement {
    static constexpr Variant::Type type = Variant::NIL;
    static StringName class_name() { return StringName(); }
};

// Chosen for Object and classes derived from it; for other types enable_if removes this
// specialisation. T must be a complete class here, and its class name becomes part of the array's
// type.
template <class T> struct TypedArrayElement<T, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr Variant::Type type = Variant::OBJECT;
    static StringName class_name() { return T::get_class_static(); }
};

// Each use is an explicit specialisation, so listing the same type twice would not compile. The
// class name stays empty because only Object types carry one.
#define ROVANEL_TYPED_ARRAY_ELEMENT(m_type, m_variant_type)                                                            \
    template <> struct TypedArrayElement<m_type> {                                                                     \
        static constexpr Variant::Type type = Variant::m_variant_type;                                                 \
        static StringName class_name() { return StringName(); }                                                        \
    };

// All the integer widths share INT, and float and double share FLOAT, so the runtime tag does not
// record the C++ width.
ROVANEL_TYPED_ARRAY_ELEMENT(bool, BOOL)
ROVANEL_TYPED_ARRAY_ELEMENT(uint8_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(int8_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(uint16_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(int16_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(uint32_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(int32_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(uint64_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(int64_t, INT)
ROVANEL_TYPED_ARRAY_ELEMENT(float, FLOAT)
ROVANEL_TYPED_ARRAY_ELEMENT(double, FLOAT)
ROVANEL_TYPED_ARRAY_ELEMENT(String, STRING)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector2, VECTOR2)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector2i, VECTOR2I)
ROVANEL_TYPED_ARRAY_ELEMENT(Rect2, RECT2)
ROVANEL_TYPED_ARRAY_ELEMENT(Rect2i, RECT2I)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector3, VECTOR3)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector3i, VECTOR3I)
ROVANEL_TYPED_ARRAY_ELEMENT(Transform2D, TRANSFORM2D)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector4, VECTOR4)
ROVANEL_TYPED_ARRAY_ELEMENT(Vector4i, VECTOR4I)
ROVANEL_TYPED_ARRAY_ELEMENT(Plane, PLANE)
ROVANEL_TYPED_ARRAY_ELEMENT(Quaternion, QUATERNION)
ROVANEL_TYPED_ARRAY_ELEMENT(AABB, AABB)
ROVANEL_TYPED_ARRAY_ELEMENT(Basis, BASIS)
ROVANEL_TYPED_ARRAY_ELEMENT(Transform3D, TRANSFORM3D)
ROVANEL_TYPED_ARRAY_ELEMENT(Color, COLOR)
ROVANEL_TYPED_ARRAY_ELEMENT(StringName, STRING_NAME)
ROVANEL_TYPED_ARRAY_ELEMENT(NodePath, NODE_PATH)
ROVANEL_TYPED_ARRAY_ELEMENT(RID, RID)
ROVANEL_TYPED_ARRAY_ELEMENT(Callable, CALLABLE)
ROVANEL_TYPED_ARRAY_ELEMENT(Dictionary, DICTIONARY)
ROVANEL_TYPED_ARRAY_ELEMENT(Array, ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedByteArray, PACKED_BYTE_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedInt32Array, PACKED_INT32_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedInt64Array, PACKED_INT64_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedFloat32Array, PACKED_FLOAT32_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedFloat64Array, PACKED_FLOAT64_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedStringArray, PACKED_STRING_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedVector2Array, PACKED_VECTOR2_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedVector3Array, PACKED_VECTOR3_ARRAY)
ROVANEL_TYPED_ARRAY_ELEMENT(PackedColorArray, PACKED_COLOR_ARRAY)

#undef ROVANEL_TYPED_ARRAY_ELEMENT

} // namespace internal

// An Array that only stores elements of T, as the engine's typed arrays do.
template <class T> class TypedArray : public Array {
    using Element = internal::TypedArrayElement<T>;

public:
    // Shares p_array when it is typed alike, as assignment between Arrays does.
    void operator=(const Array &p_array) {
        // On a mismatch the error is reported and the function returns, leaving this array as it
        // was.
        ERR_FAIL_COND_MSG(!is_same_typed(p_array), "Cannot assign an array with a different element type.");
        // The qualified name is required; a plain assignment from p_array would call this same
        // operator again without end.
        Array::operator=(p_array);
    }
    TypedArray(const Variant &p_variant) : TypedArray(p_variant.operator Array()) {}
    // Shares p_array when it is typed alike; otherwise holds its elements converted (all, or none).
    TypedArray(const Array &p_array) : TypedArray() {
        // The delegated default constructor has already set this array's type, so the comparison
        // is against T's tag. A TypedArray<int64_t> built from a TypedArray<int32_t> takes this
        // branch, because both are INT.
        if (is_same_typed(p_array)) {
            Array::operator=(p_array);
        } else {
            assign(p_array);
        }
    }
    // Both converting constructors delegate here, so the type is set while the array is still
    // empty, before any elements arrive. The empty Variant means that no script restricts the
    // elements.
    TypedArray() { set_typed(Element::type, Element::class_name(), Variant()); }
};

} // namespace godot
