#include <godot_cpp/variant/array.hpp>

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>

#include <algorithm>
#include <vector>

namespace godot {

struct Array::Data {
    std::vector<Variant> values;
    uint32_t typed_builtin = Variant::NIL;
    StringName typed_class_name;
    bool read_only = false;
};

namespace {

Variant &null_variant() {
    static Variant value;
    value = Variant();
    return value;
}

int64_t normalized_index(int64_t p_index, int64_t p_size) {
    return p_index < 0 ? p_index + p_size : p_index;
}

template <class P> std::vector<Variant> variants_of(const P &p_packed) {
    return std::vector<Variant>(p_packed.begin(), p_packed.end());
}

} // namespace

Array::Array() : data(std::make_shared<Data>()) {}

Array::~Array() = default;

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

Array::Array(const Array &p_base, uint32_t p_type, const StringName &p_class_name, const Variant &) {
    if (p_base.data && p_base.data->typed_builtin == p_type && p_base.data->typed_class_name == p_class_name) {
        data = p_base.data; // already of this type: share, as the engine does
        return;
    }
    data = std::make_shared<Data>();
    data->typed_builtin = p_type;
    data->typed_class_name = p_class_name;
    if (!p_base.data) {
        return;
    }
    for (const Variant &value : p_base.data->values) {
        if (can_store(value)) {
            data->values.push_back(value);
        } else {
            ERR_PRINT(String("Unable to convert array element of type ") + Variant::get_type_name(value.get_type()) +
                      " to the array's type " + Variant::get_type_name(Variant::Type(p_type)) + ".");
        }
    }
}

bool Array::can_store(const Variant &p_value) const {
    if (data->typed_builtin == Variant::NIL) {
        return true;
    }
    if (data->typed_builtin != uint32_t(p_value.get_type())) {
        return false;
    }
    if (data->typed_builtin == Variant::OBJECT && !data->typed_class_name.is_empty()) {
        const Object *object = p_value.operator Object *();
        return object == nullptr || ClassDB::is_parent_class(object->get_class(), data->typed_class_name);
    }
    return true;
}

#define ROVANEL_ARRAY_CHECK_WRITE(m_value, m_ret)                                                                      \
    ERR_FAIL_COND_V_MSG(data->read_only, m_ret, "Array is in read-only state.");                                       \
    ERR_FAIL_COND_V_MSG(!can_store(m_value), m_ret,                                                                    \
                        String("Attempted to store a value of type ") + Variant::get_type_name((m_value).get_type()) + \
                            " in a typed array of type " +                                                             \
                            Variant::get_type_name(Variant::Type(data->typed_builtin)) + ".")

int64_t Array::size() const {
    return int64_t(data->values.size());
}
bool Array::is_empty() const {
    return data->values.empty();
}

void Array::clear() {
    ERR_FAIL_COND_MSG(data->read_only, "Array is in read-only state.");
    data->values.clear();
}

Error Array::resize(int64_t p_size) {
    ERR_FAIL_COND_V_MSG(data->read_only, ERR_LOCKED, "Array is in read-only state.");
    ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
    data->values.resize(size_t(p_size));
    return OK;
}

void Array::push_back(const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITE(p_value, );
    data->values.push_back(p_value);
}

void Array::append_array(const Array &p_array) {
    for (const Variant &value : std::vector<Variant>(p_array.data->values)) {
        push_back(value);
    }
}

void Array::push_front(const Variant &p_value) {
    insert(0, p_value);
}

Variant Array::pop_back() {
    ERR_FAIL_COND_V_MSG(data->read_only, Variant(), "Array is in read-only state.");
    if (data->values.empty()) {
        return Variant();
    }
    Variant value = data->values.back();
    data->values.pop_back();
    return value;
}

Variant Array::pop_front() {
    ERR_FAIL_COND_V_MSG(data->read_only, Variant(), "Array is in read-only state.");
    if (data->values.empty()) {
        return Variant();
    }
    Variant value = data->values.front();
    data->values.erase(data->values.begin());
    return value;
}

void Array::insert(int64_t p_position, const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITE(p_value, );
    const int64_t position = normalized_index(p_position, size());
    ERR_FAIL_INDEX(position, size() + 1);
    data->values.insert(data->values.begin() + position, p_value);
}

void Array::remove_at(int64_t p_position) {
    ERR_FAIL_COND_MSG(data->read_only, "Array is in read-only state.");
    const int64_t position = normalized_index(p_position, size());
    ERR_FAIL_INDEX(position, size());
    data->values.erase(data->values.begin() + position);
}

void Array::erase(const Variant &p_value) {
    const int64_t index = find(p_value);
    if (index >= 0) {
        remove_at(index);
    }
}

void Array::fill(const Variant &p_value) {
    ROVANEL_ARRAY_CHECK_WRITE(p_value, );
    std::fill(data->values.begin(), data->values.end(), p_value);
}

int64_t Array::find(const Variant &p_what, int64_t p_from) const {
    for (int64_t i = std::max<int64_t>(0, normalized_index(p_from, size())); i < size(); i++) {
        if (data->values[size_t(i)] == p_what) {
            return i;
        }
    }
    return -1;
}

int64_t Array::rfind(const Variant &p_what, int64_t p_from) const {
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
    ERR_FAIL_COND_MSG(data->read_only, "Array is in read-only state.");
    std::reverse(data->values.begin(), data->values.end());
}

void Array::sort() {
    ERR_FAIL_COND_MSG(data->read_only, "Array is in read-only state.");
    std::stable_sort(data->values.begin(), data->values.end());
}

Array Array::duplicate(bool p_deep) const {
    Array copy;
    *copy.data = *data;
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
    result.data->typed_builtin = data->typed_builtin;
    result.data->typed_class_name = data->typed_class_name;
    ERR_FAIL_COND_V_MSG(p_step == 0, result, "Slice step cannot be zero.");
    const int64_t count = size();
    const int64_t begin =
        std::clamp<int64_t>(normalized_index(p_begin, count), p_step > 0 ? 0 : -1, count - (p_step > 0 ? 0 : 1));
    const int64_t end = std::clamp<int64_t>(normalized_index(p_end, count), -1, count);
    for (int64_t i = begin; p_step > 0 ? i < end : i > end; i += p_step) {
        const Variant &value = data->values[size_t(i)];
        result.data->values.push_back(p_deep ? value.duplicate(true) : value);
    }
    return result;
}

bool Array::is_typed() const {
    return data->typed_builtin != Variant::NIL;
}
uint32_t Array::get_typed_builtin() const {
    return data->typed_builtin;
}
StringName Array::get_typed_class_name() const {
    return data->typed_class_name;
}
bool Array::is_read_only() const {
    return data->read_only;
}
void Array::make_read_only() {
    data->read_only = true;
}

const Variant &Array::operator[](int64_t p_index) const {
    const int64_t index = normalized_index(p_index, size());
    ERR_FAIL_INDEX_V(index, size(), null_variant());
    return data->values[size_t(index)];
}

Variant &Array::operator[](int64_t p_index) {
    const int64_t index = normalized_index(p_index, size());
    ERR_FAIL_INDEX_V(index, size(), null_variant());
    ERR_FAIL_COND_V_MSG(data->read_only, null_variant(), "Array is in read-only state.");
    return data->values[size_t(index)];
}

bool Array::operator==(const Array &p_other) const {
    return data == p_other.data || data->values == p_other.data->values;
}

uint32_t Array::hash() const {
    uint32_t hash = hash_murmur3_one_32(Variant::ARRAY);
    for (const Variant &value : data->values) {
        hash = hash_murmur3_one_32(value.hash(), hash);
    }
    return hash_fmix32(hash);
}

} // namespace godot
