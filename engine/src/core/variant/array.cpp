/*
 * Implements Array as a handle on a shared Data block, which holds the elements, the element type
 * and the read-only flag, so handles that share a block see one another's changes. Storing methods
 * such as push_back and insert check the flag, then pass a copy of the incoming value through
 * ContainerType::validate, which may convert it, and store only what was accepted. A typed array
 * is set up in order: set_typed on an empty, unshared block, then the elements. A refused write
 * reports an error and leaves the elements as they were.
 */
#include <godot_cpp/variant/array.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>

#include "core/variant/container_type.h"
#include "core/variant/variant_access.h"

#include <algorithm>
#include <vector>

namespace godot {

struct Array::Data {
    std::vector<Variant> values;
    // Untyped until set_typed gives it a type, which it accepts once.
    engine::ContainerType typed;
    // Belongs to the block, so make_read_only on one handle locks the others that share it.
    bool read_only = false;
};

namespace {

Variant &null_variant() {
    static Variant value;
    // Reset on each call, since a caller of the mutable operator[] may have written to this shared
    // variable before.
    value = Variant();
    return value;
}

// Counts a negative index from the end: with size 5, -1 becomes 4. It does not clamp, so -7
// becomes -2 and the caller must still check the range.
int64_t normalized_index(int64_t p_index, int64_t p_size) {
    return p_index < 0 ? p_index + p_size : p_index;
}

template <class P> std::vector<Variant> variants_of(const P &p_packed) {
    return std::vector<Variant>(p_packed.begin(), p_packed.end());
}

// "Array[int]", "Array[Node]" or "Array".
String typed_name(const engine::ContainerType &p_type) {
    if (!p_type.is_typed()) {
        return "Array";
    }
    const String element =
        p_type.class_name.is_empty() ? Variant::get_type_name(p_type.type) : String(p_type.class_name);
    return "Array[" + element + "]";
}

String conversion_error(int64_t p_index, const Variant &p_value, Variant::Type p_to) {
    return "Unable to convert array index " + String::num_int64(p_index) + " from \"" +
           Variant::get_type_name(p_value.get_type()) + "\" to \"" + Variant::get_type_name(p_to) + "\".";
}

// An array of p_from's objects is one of p_to's: the same class or a class derived from it.
bool holds_objects_of(const engine::ContainerType &p_from, const engine::ContainerType &p_to) {
    // A target without a class name takes objects of any class. A source without one proves
    // nothing about its elements, so for a named target assign has to check them one by one;
    // differing scripts lead there too.
    return p_from.type == Variant::OBJECT && p_to.type == Variant::OBJECT && p_to.script == p_from.script &&
           (p_to.class_name.is_empty() ||
            (!p_from.class_name.is_empty() && ClassDB::is_parent_class(p_from.class_name, p_to.class_name)));
}

} // namespace

// Needs data in scope. Void methods pass an empty m_ret, which leaves a plain return.
#define ROVANEL_ARRAY_CHECK_WRITABLE(m_ret) ERR_FAIL_COND_V_MSG(data->read_only, m_ret, "Array is in read-only state.")

Array::Array() : data(std::make_shared<Data>()) {}

Array::~Array() = default;

// The type must be set before the elements come in, because set_typed refuses a non-empty array.
// If it refuses the type, the array stays untyped and assign takes p_base's elements unchanged.
Array::Array(const Array &p_base, int64_t p_type, const StringName &p_class_name, const Variant &p_script) : Array() {
    set_typed(uint32_t(p_type), p_class_name, p_script);
    assign(p_base);
}

Array::Array(const PackedByteArray &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedInt32Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedInt64Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedFloat32Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedFloat64Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedStringArray &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedVector2Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedVector3Array &p_from) : Array() {
    data->values = variants_of(p_from);
}
Array::Array(const PackedColorArray &p_from) : Array() {
    data->values = variants_of(p_from);
}

int64_t Array::size() const {
    return int64_t(data->values.size());
}
bool Array::is_empty() const {
    return data->values.empty();
}

void Array::clear() {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    data->values.clear();
}

int64_t Array::resize(int64_t p_size) {
    ROVANEL_ARRAY_CHECK_WRITABLE(ERR_LOCKED);
    ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
    const Variant::Type type = data->typed.type;
    // Only growth uses the fill value: new slots of a typed array need a value of its element
    // type, and for objects that is null. Shrinking drops elements from the end.
    data->values.resize(size_t(p_size), type == Variant::OBJECT ? Variant() : engine::VariantAccess::zero_of(type));
    return OK;
}

// Takes no negative index, unlike operator[].
void Array::set(int64_t p_index, const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    ERR_FAIL_INDEX(p_index, size());
    // validate may convert its argument in place, so it works on a copy: an int set into a float
    // array is stored as a float.
    Variant value = p_value;
    ERR_FAIL_COND(!data->typed.validate(value, "set"));
    data->values[size_t(p_index)] = value;
}

void Array::push_back(const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    Variant value = p_value;
    ERR_FAIL_COND(!data->typed.validate(value, "push_back"));
    data->values.push_back(value);
}

void Array::append_array(const Array &p_array) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    // The copy makes the append all or nothing, as one refused element returns before the insert.
    // It also lets an array be appended to itself, where inserting a vector's own range would be
    // undefined.
    std::vector<Variant> validated = p_array.data->values;
    for (Variant &value : validated) {
        ERR_FAIL_COND(!data->typed.validate(value, "append_array"));
    }
    data->values.insert(data->values.end(), validated.begin(), validated.end());
}

// As the engine: the same or an untyped target shares nothing but takes the elements as they are; other
// targets convert each element, or take none of them when one does not convert.
void Array::assign(const Array &p_array) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    const engine::ContainerType &typed = data->typed;
    const engine::ContainerType &source = p_array.data->typed;
    if (typed == source || !typed.is_typed() || holds_objects_of(source, typed)) {
        data->values = p_array.data->values;
        return;
    }
    const String mismatch =
        "Cannot assign contents of \"" + typed_name(source) + "\" to \"" + typed_name(typed) + "\".";
    if (typed.type == Variant::OBJECT) {
        // Decided on the source's declared type, so even an empty int array is refused here.
        ERR_FAIL_COND_MSG(source.is_typed() && source.type != Variant::OBJECT, mismatch);
        for (size_t i = 0; i < p_array.data->values.size(); i++) {
            const Variant &value = p_array.data->values[i];
            // Null fits an object array, so only the other values must be objects of the right
            // class.
            ERR_FAIL_COND_MSG(value.get_type() != Variant::NIL &&
                                  (value.get_type() != Variant::OBJECT || !typed.accepts_object(value, "assign")),
                              conversion_error(int64_t(i), value, typed.type));
        }
        data->values = p_array.data->values;
        return;
    }
    // can_convert_strict allows other conversions than validate does, so assign can turn a float
    // array into an int array although push_back refuses a float there.
    ERR_FAIL_COND_MSG(source.is_typed() && !Variant::can_convert_strict(source.type, typed.type), mismatch);
    // Built apart from data->values, so that a failure at a later index leaves the target
    // untouched.
    std::vector<Variant> converted;
    converted.reserve(p_array.data->values.size());
    for (size_t i = 0; i < p_array.data->values.size(); i++) {
        const Variant &value = p_array.data->values[i];
        ERR_FAIL_COND_MSG(!Variant::can_convert_strict(value.get_type(), typed.type),
                          conversion_error(int64_t(i), value, typed.type));
        converted.push_back(engine::VariantAccess::converted(value, typed.type));
    }
    data->values = std::move(converted);
}

void Array::push_front(const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    Variant value = p_value;
    ERR_FAIL_COND(!data->typed.validate(value, "push_front"));
    data->values.insert(data->values.begin(), value);
}

Variant Array::pop_back() {
    ROVANEL_ARRAY_CHECK_WRITABLE(Variant());
    // An empty array gives null without an error here, while front and back report one.
    if (data->values.empty()) {
        return Variant();
    }
    Variant value = data->values.back();
    data->values.pop_back();
    return value;
}

Variant Array::pop_front() {
    ROVANEL_ARRAY_CHECK_WRITABLE(Variant());
    if (data->values.empty()) {
        return Variant();
    }
    Variant value = data->values.front();
    // The remaining elements shift down by one, so the cost grows with the size.
    data->values.erase(data->values.begin());
    return value;
}

int64_t Array::insert(int64_t p_position, const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITABLE(ERR_LOCKED);
    Variant value = p_value;
    ERR_FAIL_COND_V(!data->typed.validate(value, "insert"), ERR_INVALID_PARAMETER);
    const int64_t position = normalized_index(p_position, size());
    // size() itself is allowed and appends. A negative position counts from the end as it was
    // before the insertion: -1 on [a, b, c] gives 2, which puts the value before c.
    ERR_FAIL_INDEX_V(position, size() + 1, ERR_INVALID_PARAMETER);
    data->values.insert(data->values.begin() + position, value);
    return OK;
}

void Array::remove_at(int64_t p_position) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    const int64_t position = normalized_index(p_position, size());
    ERR_FAIL_INDEX(position, size());
    data->values.erase(data->values.begin() + position);
}

// Removes only the first match. The read-only check happens in remove_at, so a value that is not
// found returns quietly even from a locked array.
void Array::erase(const Variant &p_value) {
    const int64_t index = find(p_value);
    if (index >= 0) {
        remove_at(index);
    }
}

void Array::fill(const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    Variant value = p_value;
    // One check serves for the whole array, as each slot gets a copy of the same validated value.
    ERR_FAIL_COND(!data->typed.validate(value, "fill"));
    std::fill(data->values.begin(), data->values.end(), value);
}

int64_t Array::find(const Variant &p_what, int64_t p_from) const {
    // A start still negative after normalizing is raised to 0: with 5 elements, -9 becomes -4,
    // then 0. A start past the end finds nothing.
    for (int64_t i = std::max<int64_t>(0, normalized_index(p_from, size())); i < size(); i++) {
        if (data->values[size_t(i)] == p_what) {
            return i;
        }
    }
    return -1;
}

int64_t Array::rfind(const Variant &p_what, int64_t p_from) const {
    // A start past the end falls back to the last element, while one before the beginning, such as
    // -9 with 5 elements, skips the loop and gives -1.
    for (int64_t i = std::min(normalized_index(p_from, size()), size() - 1); i >= 0; i--) {
        if (data->values[size_t(i)] == p_what) {
            return i;
        }
    }
    return -1;
}

int64_t Array::count(const Variant &p_value) const {
    return std::count(data->values.begin(), data->values.end(), p_value);
}

bool Array::has(const Variant &p_value) const {
    return find(p_value) >= 0;
}

Variant Array::front() const {
    ERR_FAIL_COND_V_MSG(data->values.empty(), Variant(), "Can't take value from empty array.");
    return data->values.front();
}

Variant Array::back() const {
    ERR_FAIL_COND_V_MSG(data->values.empty(), Variant(), "Can't take value from empty array.");
    return data->values.back();
}

void Array::reverse() {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    std::reverse(data->values.begin(), data->values.end());
}

void Array::sort() {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    // Orders by Variant's less-than; elements that compare equal keep their order.
    std::stable_sort(data->values.begin(), data->values.end());
}

Array Array::duplicate(bool p_deep) const {
    Array copy;
    *copy.data = *data;
    // The flag came over with the rest of the block and is cleared so that the duplicate of a
    // locked array can be changed. The element type is kept.
    copy.data->read_only = false;
    if (p_deep) {
        for (Variant &value : copy.data->values) {
            value = value.duplicate(true);
        }
    }
    return copy;
}

Array Array::slice(int64_t p_begin, int64_t p_end, int64_t p_step, bool p_deep) const {
    Array result;
    result.data->typed = data->typed;
    ERR_FAIL_COND_V_MSG(p_step == 0, result, "Slice step cannot be zero.");
    const int64_t count = size();
    // Walking forward, begin may equal count, which gives an empty result; walking backward it
    // stops at count - 1, so that the first read is in range. With five elements, begin 9 and step
    // -2 start at 4.
    const int64_t begin =
        std::clamp<int64_t>(normalized_index(p_begin, count), p_step > 0 ? 0 : -1, count - (p_step > 0 ? 0 : 1));
    // The lower bound is -1 because end is exclusive: backward over five elements, end -6 becomes
    // -1 and lets the loop reach index 0, while end 0 stops before it.
    const int64_t end = std::clamp<int64_t>(normalized_index(p_end, count), -1, count);
    for (int64_t i = begin; p_step > 0 ? i < end : i > end; i += p_step) {
        const Variant &value = data->values[size_t(i)];
        // The result already has the source's element type, so elements go in without validate.
        result.data->values.push_back(p_deep ? value.duplicate(true) : value);
    }
    return result;
}

// The type can be set once, on an empty array with a single handle, so that no element or other
// holder is caught by a type set later. A class name needs OBJECT, and a script needs a class
// name.
void Array::set_typed(uint32_t p_type, const StringName &p_class_name, const Variant &p_script) {
    ROVANEL_ARRAY_CHECK_WRITABLE();
    ERR_FAIL_COND_MSG(!data->values.empty(), "Type can only be set when array is empty.");
    ERR_FAIL_COND_MSG(data.use_count() > 1, "Type can only be set when array has no more than one user.");
    ERR_FAIL_COND_MSG(data->typed.is_typed(), "Type can only be set once.");
    // A type of -1 given to the constructor wraps to a large unsigned value and fails here.
    ERR_FAIL_INDEX(int64_t(p_type), int64_t(Variant::VARIANT_MAX));
    ERR_FAIL_COND_MSG(!p_class_name.is_empty() && p_type != Variant::OBJECT,
                      "Class names can only be set for type OBJECT");
    ERR_FAIL_COND_MSG(p_script.get_type() != Variant::NIL && p_class_name.is_empty(),
                      "Script class can only be set together with base class name");
    data->typed = engine::ContainerType{Variant::Type(p_type), p_class_name, p_script};
}

bool Array::is_typed() const {
    return data->typed.is_typed();
}
bool Array::is_same_typed(const Array &p_array) const {
    return data->typed == p_array.data->typed;
}
int64_t Array::get_typed_builtin() const {
    return data->typed.type;
}
StringName Array::get_typed_class_name() const {
    return data->typed.class_name;
}
Variant Array::get_typed_script() const {
    return data->typed.script;
}
bool Array::is_read_only() const {
    return data->read_only;
}
// The flag is not cleared again for this block; duplicate gives a writable copy.
void Array::make_read_only() {
    data->read_only = true;
}

const Variant &Array::operator[](int64_t p_index) const {
    const int64_t index = normalized_index(p_index, size());
    ERR_FAIL_INDEX_V(index, size(), null_variant());
    return data->values[size_t(index)];
}

// The reference points into the vector, so a later insertion or removal can invalidate it. On a
// bad index or a locked array the caller gets the shared scratch variable, and what it writes
// there does not reach the array.
Variant &Array::operator[](int64_t p_index) {
    const int64_t index = normalized_index(p_index, size());
    ERR_FAIL_INDEX_V(index, size(), null_variant());
    ERR_FAIL_COND_V_MSG(data->read_only, null_variant(), "Array is in read-only state.");
    return data->values[size_t(index)];
}

bool Array::operator==(const Array &p_other) const {
    // The pointer test spares comparing a block with itself. Element type and read-only state do
    // not count.
    return data == p_other.data || data->values == p_other.data->values;
}

uint32_t Array::hash() const {
    // Seeded with the type tag, then mixed in element order. Like operator==, it leaves out the
    // element type.
    uint32_t hash = hash_murmur3_one_32(Variant::ARRAY);
    for (const Variant &value : data->values) {
        hash = hash_murmur3_one_32(value.hash(), hash);
    }
    return hash_fmix32(hash);
}

} // namespace godot
