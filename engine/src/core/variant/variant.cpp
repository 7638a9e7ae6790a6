#include <godot_cpp/variant/variant.hpp>

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include "core/variant/variant_access.h"

#include <cmath>

namespace godot {

namespace {

// The order must match Variant::Type, because get_type_name uses the enum value as the index. A
// name left out would shift the later ones and leave a null pointer at the end.
const char *const type_names[Variant::VARIANT_MAX] = {"Nil",
                                                      "bool",
                                                      "int",
                                                      "float",
                                                      "String",
                                                      "Vector2",
                                                      "Vector2i",
                                                      "Rect2",
                                                      "Rect2i",
                                                      "Vector3",
                                                      "Vector3i",
                                                      "Transform2D",
                                                      "Vector4",
                                                      "Vector4i",
                                                      "Plane",
                                                      "Quaternion",
                                                      "AABB",
                                                      "Basis",
                                                      "Transform3D",
                                                      "Projection",
                                                      "Color",
                                                      "StringName",
                                                      "NodePath",
                                                      "RID",
                                                      "Object",
                                                      "Callable",
                                                      "Signal",
                                                      "Dictionary",
                                                      "Array",
                                                      "PackedByteArray",
                                                      "PackedInt32Array",
                                                      "PackedInt64Array",
                                                      "PackedFloat32Array",
                                                      "PackedFloat64Array",
                                                      "PackedStringArray",
                                                      "PackedVector2Array",
                                                      "PackedVector3Array",
                                                      "PackedColorArray"};

// Strings inside containers are quoted, as the engine prints them.
String element_to_string(const Variant &p_value) {
    const Variant::Type type = p_value.get_type();
    // Quotes inside the text are not escaped; the quoting only tells the String "1" from the
    // number 1 in a printed container.
    if (type == Variant::STRING || type == Variant::STRING_NAME) {
        return String("\"") + p_value.stringify() + "\"";
    }
    return p_value.stringify();
}

// Decided at compile time from the base class, so the visitors below can drop the branch that
// would not compile for the other types.
template <class T> constexpr bool is_packed_array = std::is_base_of_v<internal::PackedArrayTag, T>;

template <class P> String packed_array_text(const P &p_array) {
    String text = "[";
    // The separator is empty for the first element only, so 1 and 2 give [1, 2] and an empty array
    // gives [].
    const char *separator = "";
    for (const auto &element : p_array) {
        text += separator + element_to_string(Variant(element));
        separator = ", ";
    }
    return text + "]";
}

template <class P> uint32_t packed_array_hash(const P &p_array) {
    // The size starts the hash, so arrays of different length begin from different seeds even when
    // their elements are all alike.
    uint32_t hash = hash_murmur3_one_32(uint32_t(p_array.size()));
    for (const auto &element : p_array) {
        // Each element is hashed with the running hash as its seed, which makes the result depend
        // on order: 1, 2 and 2, 1 are mixed differently.
        hash = hash_murmur3_one_32(Variant(element).hash(), hash);
    }
    return hash_fmix32(hash);
}

bool floats_equal(double p_a, double p_b) {
    // IEEE comparison says NaN differs from itself. Here two NaNs count as equal, so a Variant
    // holding NaN equals its own copy and can be found again as a key.
    return p_a == p_b || (std::isnan(p_a) && std::isnan(p_b));
}

} // namespace

Variant::Variant(const Variant &p_other) : data(p_other.data) {
    // Copying the record copies the pointer but not the count, so the new Variant has to add its
    // own reference.
    retain_object();
}

Variant::Variant(Variant &&p_other) noexcept : data(std::move(p_other.data)) {
    // Moving the object record leaves its pointer in the source. Without this reset both Variants
    // would release the one reference they now share.
    p_other.data = std::monostate();
}

Variant::~Variant() {
    release_object();
}

Variant &Variant::operator=(const Variant &p_other) {
    if (this != &p_other) {
        // The copy takes its reference before the old value is released. This matters when p_other
        // lives inside the value being replaced, such as an element of an Array held here: the
        // local copy outlives it.
        Variant copy(p_other);
        *this = std::move(copy);
    }
    return *this;
}

Variant &Variant::operator=(Variant &&p_other) noexcept {
    if (this != &p_other) {
        // The old reference is dropped while its record is still in data; after the next line
        // there would be nothing left to release it by. The incoming reference is taken over as it
        // is, so the count does not change for it.
        release_object();
        data = std::move(p_other.data);
        p_other.data = std::monostate();
    }
    return *this;
}

Variant::Variant(const Object *p_object) {
    if (p_object == nullptr) {
        // A null pointer still makes an OBJECT Variant with an empty record, not a nil one.
        // get_type therefore tells the two apart, although both print as <null>.
        data = ObjectData();
        return;
    }
    Object *object = const_cast<Object *>(p_object);
    RefCounted *counted = Object::cast_to<RefCounted>(object);
    // The flag is stored so that later copies and releases need no cast to find out whether the
    // object is counted. The id is kept because it can still be looked up after the object is
    // gone, when the pointer may no longer be read.
    data = ObjectData{object, object->get_instance_id(), counted != nullptr};
    if (counted != nullptr) {
        // A counted object gets its reference through init_ref here, while copies made later use
        // reference in retain_object.
        counted->init_ref();
    }
}

void Variant::retain_object() {
    const ObjectData *object = std::get_if<ObjectData>(&data);
    // The id is looked up before the pointer is used, because the object may have been deleted by
    // other means while this record still names it. Plain objects are not counted, so a Variant
    // does not keep them alive.
    if (object != nullptr && object->ref_counted && object->object != nullptr &&
        ObjectDB::get_instance(object->id) != nullptr) {
        static_cast<RefCounted *>(object->object)->reference();
    }
}

void Variant::release_object() {
    ObjectData *object = std::get_if<ObjectData>(&data);
    // A freed object has no count left to lower, so the lookup must pass before the pointer is
    // touched.
    if (object == nullptr || !object->ref_counted || object->object == nullptr ||
        ObjectDB::get_instance(object->id) == nullptr) {
        return;
    }
    RefCounted *counted = static_cast<RefCounted *>(object->object);
    // The pointer is cleared before the count drops. If deleting the object leads back to this
    // Variant, the test above finds null and the reference is not released twice.
    object->object = nullptr;
    // unreference returns true when the last reference is gone, and the Variant that dropped it
    // has to delete the object.
    if (counted->unreference()) {
        memdelete(counted);
    }
}

Variant::Type Variant::get_type() const {
    return std::visit(
        [](const auto &p_value) {
            using T = std::decay_t<decltype(p_value)>;
            // ObjectData is a private record and not an engine type, so it is matched by hand
            // before the general mapping.
            if constexpr (std::is_same_v<T, ObjectData>) {
                return OBJECT;
            } else {
                // The same mapping a typed array of T uses; only the empty alternative is NIL.
                constexpr Type type = internal::TypedArrayElement<T>::type;
                static_assert(type != NIL || std::is_same_v<T, std::monostate>, "a stored type without its Type");
                return type;
            }
        },
        data);
}

String Variant::get_type_name(Type p_type) {
    // VARIANT_MAX itself is out of range too, since the table has exactly that many entries.
    if (p_type < 0 || p_type >= VARIANT_MAX) {
        return "";
    }
    return type_names[p_type];
}

// True unless the value is its type's zero: false, 0, empty, null or a freed object.
bool Variant::booleanize() const {
    // The record of a freed object still holds its old pointer and would not compare as empty. The
    // conversion looks the id up, so both null and freed objects give false.
    if (get_type() == OBJECT) {
        return operator Object *() != nullptr;
    }
    return std::visit(
        [](const auto &p_value) {
            using T = std::decay_t<decltype(p_value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return false;
            } else {
                // The value is compared with a default-constructed one, so only operator== is
                // needed. Where the default is the identity, as for Basis, the identity is what
                // gives false. NaN differs from 0.0 and gives true.
                return !(p_value == T());
            }
        },
        data);
}

Variant::operator bool() const {
    // Text is tested for being empty and is not parsed, so the String "0" gives true.
    return booleanize();
}

Variant::operator int64_t() const {
    switch (get_type()) {
    case BOOL:
        return std::get<bool>(data) ? 1 : 0;
    case INT:
        return std::get<int64_t>(data);
    case FLOAT:
        // The cast cuts off the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return int64_t(std::get<double>(data));
    case STRING:
        return std::get<String>(data).to_int();
    default:
        // Only a String is parsed; a StringName gives 0 even when its text is made of digits.
        return 0;
    }
}

Variant::operator double() const {
    switch (get_type()) {
    case BOOL:
        return std::get<bool>(data) ? 1.0 : 0.0;
    case INT:
        return double(std::get<int64_t>(data));
    case FLOAT:
        return std::get<double>(data);
    case STRING:
        return std::get<String>(data).to_float();
    default:
        // As for int64_t, a StringName, an object or nil ends up here and gives zero without a
        // report.
        return 0.0;
    }
}

Variant::operator String() const {
    return stringify();
}

Variant::operator StringName() const {
    if (const StringName *name = get_if<StringName>()) {
        return *name;
    }
    // Any other type is named by its text, so the int 12 becomes the name 12 and nil becomes the
    // name <null>, not an empty name.
    return StringName(stringify());
}

Variant::operator NodePath() const {
    if (const NodePath *path = get_if<NodePath>()) {
        return *path;
    }
    if (const String *text = get_if<String>()) {
        return NodePath(*text);
    }
    // Only a String is read as a path. A StringName gives an empty path, in line with
    // can_convert_strict, which refuses that pair.
    return NodePath();
}

// These types convert only from themselves; any other stored type gives a default value without a
// report. A caller that must tell a real default from a mismatch has to check get_type first.
#define ROVANEL_VARIANT_EXACT_CONVERSION(m_type)                                                                       \
    Variant::operator m_type() const {                                                                                 \
        const m_type *value = get_if<m_type>();                                                                        \
        return value != nullptr ? *value : m_type();                                                                   \
    }

ROVANEL_VARIANT_EXACT_CONVERSION(Transform2D)
ROVANEL_VARIANT_EXACT_CONVERSION(Plane)
ROVANEL_VARIANT_EXACT_CONVERSION(Quaternion)
ROVANEL_VARIANT_EXACT_CONVERSION(::godot::AABB)
ROVANEL_VARIANT_EXACT_CONVERSION(Basis)
ROVANEL_VARIANT_EXACT_CONVERSION(Transform3D)
ROVANEL_VARIANT_EXACT_CONVERSION(Color)
ROVANEL_VARIANT_EXACT_CONVERSION(Callable)
ROVANEL_VARIANT_EXACT_CONVERSION(Dictionary)

#undef ROVANEL_VARIANT_EXACT_CONVERSION

// The float and integer forms of a vector or rectangle convert into each other, as in the engine.
#define ROVANEL_VARIANT_PAIRED_CONVERSION(m_type, m_other)                                                             \
    Variant::operator m_type() const {                                                                                 \
        if (const m_type *value = get_if<m_type>()) {                                                                  \
            return *value;                                                                                             \
        }                                                                                                              \
        const m_other *other = get_if<m_other>();                                                                      \
        return other != nullptr ? m_type(*other) : m_type();                                                           \
    }

ROVANEL_VARIANT_PAIRED_CONVERSION(Vector2, Vector2i)
ROVANEL_VARIANT_PAIRED_CONVERSION(Vector2i, Vector2)
ROVANEL_VARIANT_PAIRED_CONVERSION(Rect2, Rect2i)
ROVANEL_VARIANT_PAIRED_CONVERSION(Rect2i, Rect2)
ROVANEL_VARIANT_PAIRED_CONVERSION(Vector3, Vector3i)
ROVANEL_VARIANT_PAIRED_CONVERSION(Vector3i, Vector3)
ROVANEL_VARIANT_PAIRED_CONVERSION(Vector4, Vector4i)
ROVANEL_VARIANT_PAIRED_CONVERSION(Vector4i, Vector4)
// An Array converts element by element.
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedByteArray, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedInt32Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedInt64Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedFloat32Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedFloat64Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedStringArray, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedVector2Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedVector3Array, Array)
ROVANEL_VARIANT_PAIRED_CONVERSION(PackedColorArray, Array)

#undef ROVANEL_VARIANT_PAIRED_CONVERSION

// A packed array converts to an Array of its elements.
Variant::operator Array() const {
    return std::visit(
        [](const auto &p_value) {
            using T = std::decay_t<decltype(p_value)>;
            if constexpr (std::is_same_v<T, Array> || is_packed_array<T>) {
                // Both cases share one call: an Array picks the copy constructor and a packed
                // array the converting one. The test must be constexpr, because Array cannot be
                // built from every stored type.
                return Array(p_value);
            } else {
                return Array();
            }
        },
        data);
}

// The type is written with its full scope because plain RID inside Variant means the Type
// enumerator, as in the switches below.
Variant::operator ::godot::RID() const {
    const ::godot::RID *rid = get_if<::godot::RID>();
    return rid != nullptr ? *rid : ::godot::RID();
}

Variant::operator Object *() const {
    const ObjectData *object = get_if<ObjectData>();
    if (object == nullptr || object->object == nullptr) {
        return nullptr;
    }
    // The result comes from the id and not from the stored pointer. After the object is freed the
    // pointer is stale, and its address may already belong to another object, while the lookup
    // gives null.
    return ObjectDB::get_instance(object->id);
}

String Variant::stringify() const {
    switch (get_type()) {
    case NIL:
        return "<null>";
    case BOOL:
        return std::get<bool>(data) ? "true" : "false";
    case INT:
        return String::num_int64(std::get<int64_t>(data));
    case FLOAT:
        return String::num(std::get<double>(data));
    case STRING:
        return std::get<String>(data);
    case STRING_NAME:
        return String(std::get<StringName>(data));
    case NODE_PATH:
        return String(std::get<NodePath>(data));
    case RID:
        return String("RID(") + String::num_uint64(std::get<::godot::RID>(data).get_id()) + ")";
    case OBJECT: {
        const ObjectData &object = std::get<ObjectData>(data);
        // Null is tested first so that an object that was never set prints as <null>, and one that
        // was set and has since been deleted prints as <Freed Object>.
        if (object.object == nullptr) {
            return "<null>";
        }
        Object *alive = operator Object *();
        return alive != nullptr ? alive->to_string() : String("<Freed Object>");
    }
    case CALLABLE: {
        const Callable &callable = std::get<Callable>(data);
        const Object *target = callable.get_object();
        if (callable.is_null()) {
            return "null::null";
        }
        // A Callable with a method but no target prints null in front, as in null::jump; with a
        // Node as target it is Node::jump.
        return (target != nullptr ? target->get_class() : String("null")) + "::" + String(callable.get_method());
    }
    case DICTIONARY: {
        const Dictionary &dictionary = std::get<Dictionary>(data);
        const Array keys = dictionary.keys();
        String text = "{ ";
        for (int64_t i = 0; i < keys.size(); i++) {
            // Keys and values both go through element_to_string, so the key "a" with the value 1
            // gives { "a": 1 }. Containers inside containers are printed by the same code through
            // stringify.
            text += (i > 0 ? ", " : "") + element_to_string(keys[i]) + ": " + element_to_string(dictionary[keys[i]]);
        }
        return keys.is_empty() ? String("{  }") : text + " }";
    }
    case ARRAY: {
        const Array &array = std::get<Array>(data);
        String text = "[";
        for (int64_t i = 0; i < array.size(); i++) {
            // The comma goes in front of every element but the first, so the text needs no
            // trimming at the end.
            text += (i > 0 ? ", " : "") + element_to_string(array[i]);
        }
        return text + "]";
    }
    default:
        // The maths types print themselves; packed arrays list their elements.
        return std::visit(
            [](const auto &p_value) {
                using T = std::decay_t<decltype(p_value)>;
                if constexpr (is_packed_array<T>) {
                    return packed_array_text(p_value);
                } else if constexpr (std::is_convertible_v<const T &, String>) {
                    return String(p_value);
                } else {
                    // A stored type that is neither packed nor convertible to String gives empty
                    // text. Types that end up here also share one hash and count as neither
                    // smaller nor greater than each other.
                    return String();
                }
            },
            data);
    }
}

uint32_t Variant::hash() const {
    switch (get_type()) {
    case NIL:
        return 0;
    case BOOL:
        // false hashes to 0 just as nil does. That is allowed, since equal hashes do not make
        // values equal and operator== keeps the types apart.
        return std::get<bool>(data) ? 1 : 0;
    case INT:
        return hash_one_uint64(uint64_t(std::get<int64_t>(data)));
    case FLOAT:
        return HashMapHasherDefault::hash(std::get<double>(data));
    case STRING:
        return std::get<String>(data).hash();
    case STRING_NAME:
        return std::get<StringName>(data).hash();
    case NODE_PATH:
        return std::get<NodePath>(data).hash();
    case RID:
        return hash_one_uint64(uint64_t(std::get<::godot::RID>(data).get_id()));
    case OBJECT:
        // The id stays the same when the object is freed, so a Variant used as a key keeps its
        // hash. Hashing anything read from the object would break that.
        return hash_one_uint64(std::get<ObjectData>(data).id);
    case CALLABLE:
        return std::get<Callable>(data).hash();
    case DICTIONARY:
        return std::get<Dictionary>(data).hash();
    case ARRAY:
        return std::get<Array>(data).hash();
    default:
        // Equal values print alike, so their texts hash alike.
        return std::visit(
            [this](const auto &p_value) {
                using T = std::decay_t<decltype(p_value)>;
                if constexpr (is_packed_array<T>) {
                    // Packed arrays are hashed element by element, which avoids building the text
                    // of a long array just to hash it.
                    return packed_array_hash(p_value);
                } else {
                    return stringify().hash();
                }
            },
            data);
    }
}

Variant Variant::duplicate(bool p_deep) const {
    if (const Array *array = get_if<Array>()) {
        // p_deep is handed on to the container, which decides what happens to its elements.
        return array->duplicate(p_deep);
    }
    if (const Dictionary *dictionary = get_if<Dictionary>()) {
        return dictionary->duplicate(p_deep);
    }
    // Every other type is returned as a plain copy. For an object this means the same object with
    // one more reference if it is counted, not a second object.
    return *this;
}

bool Variant::operator==(const Variant &p_other) const {
    // Values of different types are never equal, so the int 1 differs from the float 1.0 and a
    // String differs from a StringName with the same text. This also makes the std::get below
    // valid.
    if (data.index() != p_other.data.index()) {
        return false;
    }
    if (const double *value = get_if<double>()) {
        // A float held directly needs its own path, because the comparison of the storage would
        // make NaN unequal to itself.
        return floats_equal(*value, std::get<double>(p_other.data));
    }
    return data == p_other.data;
}

bool Variant::operator<(const Variant &p_other) const {
    if (data.index() != p_other.data.index()) {
        // Different types are ordered by their place in the storage, so all ints lie on one side
        // of all floats whatever their values.
        return data.index() < p_other.data.index();
    }
    switch (get_type()) {
    case BOOL:
        return std::get<bool>(data) < std::get<bool>(p_other.data);
    case INT:
        return std::get<int64_t>(data) < std::get<int64_t>(p_other.data);
    case FLOAT:
        return std::get<double>(data) < std::get<double>(p_other.data);
    case STRING:
        return std::get<String>(data) < std::get<String>(p_other.data);
    case OBJECT:
        // Objects are ordered by id and never read, so freed ones can be sorted as well.
        return std::get<ObjectData>(data).id < std::get<ObjectData>(p_other.data).id;
    default:
        // The remaining types are compared as text, which gives a repeatable order but not a
        // numeric one: an Array [10] comes before [9] because the character 1 is less than 9.
        return stringify() < p_other.stringify();
    }
}

bool Variant::can_convert_strict(Type p_from, Type p_to) {
    // A target of NIL accepts every type, so NIL here stands for no demand on the type.
    if (p_from == p_to || p_to == NIL || engine::VariantAccess::are_forms_of_one_value(p_from, p_to)) {
        return true;
    }
    const auto is_number = [](Type p_type) { return p_type == BOOL || p_type == INT || p_type == FLOAT; };
    const auto is_text = [](Type p_type) { return p_type == STRING || p_type == STRING_NAME || p_type == NODE_PATH; };
    if (is_number(p_from) && is_number(p_to)) {
        return true;
    }
    if (is_text(p_from) && is_text(p_to)) {
        // String is the hub of the text types: it converts to and from StringName and NodePath,
        // but those two do not convert into each other.
        return p_from == STRING || p_to == STRING;
    }
    // Nil may stand in for a null object; this holds in one direction only, and nil is refused for
    // numbers and text.
    return p_from == NIL && p_to == OBJECT;
}

// Everything prints, and text reads as a number.
bool Variant::can_convert(Type p_from, Type p_to) {
    if (can_convert_strict(p_from, p_to) || p_to == STRING) {
        return true;
    }
    // Only a String source gets this allowance. A StringName to int is refused, which matches
    // operator int64_t giving 0 for it.
    return p_from == STRING && (p_to == BOOL || p_to == INT || p_to == FLOAT);
}

// Declared in string.hpp, string_name.hpp and node_path.hpp: the engine's equality operator between a
// text and a variant matches String and StringName by text and no other type.
namespace {
template <class T> bool text_equals_variant(const T &p_text, const Variant &p_other) {
    switch (p_other.get_type()) {
    case Variant::STRING:
        return p_text == p_other.operator String();
    case Variant::STRING_NAME:
        return p_text == p_other.operator StringName();
    default:
        return false;
    }
}
} // namespace

bool String::operator==(const Variant &p_other) const {
    return text_equals_variant(*this, p_other);
}
bool StringName::operator==(const Variant &p_other) const {
    return text_equals_variant(*this, p_other);
}
bool NodePath::operator==(const Variant &p_other) const {
    return p_other.get_type() == Variant::NODE_PATH && *this == p_other.operator NodePath();
}

} // namespace godot
