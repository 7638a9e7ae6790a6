/*
 * Implements Dictionary as a handle on a shared block with a hash map and a read-only flag. Calls
 * that change entries test the flag first and report an error if it is set, while const reads
 * ignore it. HashMap keeps entries in insertion order, so keys and values return matching
 * positions. The two operator[] forms differ: the const one only looks up, the other adds a
 * missing key.
 */
#include <godot_cpp/variant/dictionary.hpp>

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/templates/hash_map.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>

namespace godot {

struct Dictionary::Data {
    HashMap<Variant, Variant> entries;
    bool read_only = false;
};

namespace {

const Variant &missing_value() {
    // Const, so it cannot be changed through the returned reference and needs no reset.
    static const Variant value;
    return value;
}

} // namespace

Dictionary::Dictionary() : data(std::make_shared<Data>()) {}
Dictionary::~Dictionary() = default;

int64_t Dictionary::size() const {
    return int64_t(data->entries.size());
}
bool Dictionary::is_empty() const {
    return data->entries.is_empty();
}

void Dictionary::clear() {
    ERR_FAIL_COND_MSG(data->read_only, "Dictionary is in read-only state.");
    data->entries.clear();
}

bool Dictionary::has(const Variant &p_key) const {
    return data->entries.has(p_key);
}

// An empty key list gives true.
bool Dictionary::has_all(const Array &p_keys) const {
    for (int64_t i = 0; i < p_keys.size(); i++) {
        if (!has(p_keys[i])) {
            return false;
        }
    }
    return true;
}

bool Dictionary::erase(const Variant &p_key) {
    ERR_FAIL_COND_V_MSG(data->read_only, false, "Dictionary is in read-only state.");
    // Here false means that the key was absent, and nothing is reported.
    return data->entries.erase(p_key);
}

Variant Dictionary::get(const Variant &p_key, const Variant &p_default) const {
    const Variant *value = data->entries.getptr(p_key);
    // A stored null is returned as it is; p_default serves only for an absent key and is not
    // inserted.
    return value != nullptr ? *value : p_default;
}

Variant Dictionary::get(const Variant &p_key) const {
    return get(p_key, Variant());
}

// A linear search that gives the first match. A null result can mean either no match or a null
// key.
Variant Dictionary::find_key(const Variant &p_value) const {
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        if (entry.value == p_value) {
            return entry.key;
        }
    }
    return Variant();
}

Array Dictionary::keys() const {
    Array result;
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        result.push_back(entry.key);
    }
    return result;
}

Array Dictionary::values() const {
    Array result;
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        result.push_back(entry.value);
    }
    return result;
}

void Dictionary::merge(const Dictionary &p_dictionary, bool p_overwrite) {
    ERR_FAIL_COND_MSG(data->read_only, "Dictionary is in read-only state.");
    // Walks a copy, because p_dictionary may share this block and the map must not change under
    // the loop.
    for (const KeyValue<Variant, Variant> &entry : HashMap<Variant, Variant>(p_dictionary.data->entries)) {
        if (p_overwrite || !has(entry.key)) {
            data->entries.insert(entry.key, entry.value);
        }
    }
}

Dictionary Dictionary::duplicate(bool p_deep) const {
    // The new block starts writable, whatever the state of the source. A deep copy duplicates the
    // keys as well as the values.
    Dictionary copy;
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        copy.data->entries.insert(p_deep ? entry.key.duplicate(true) : entry.key,
                                  p_deep ? entry.value.duplicate(true) : entry.value);
    }
    return copy;
}

bool Dictionary::is_read_only() const {
    return data->read_only;
}
void Dictionary::make_read_only() {
    data->read_only = true;
}

const Variant &Dictionary::operator[](const Variant &p_key) const {
    const Variant *value = data->entries.getptr(p_key);
    ERR_FAIL_NULL_V(value, missing_value());
    return *value;
}

Variant &Dictionary::operator[](const Variant &p_key) {
    // Checked before the lookup, since the lookup can insert. Even reading an existing key through
    // this overload gives null when the dictionary is locked.
    if (data->read_only) {
        ERR_PRINT("Dictionary is in read-only state.");
        static Variant discarded;
        discarded = Variant();
        return discarded;
    }
    return data->entries[p_key];
}

bool Dictionary::operator==(const Dictionary &p_other) const {
    if (data == p_other.data) {
        return true;
    }
    // The loop visits only this side's keys, so without the size test {a: 1} would equal {a: 1, b:
    // 2}.
    if (size() != p_other.size()) {
        return false;
    }
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        const Variant *other = p_other.data->entries.getptr(entry.key);
        if (other == nullptr || *other != entry.value) {
            return false;
        }
    }
    return true;
}

uint32_t Dictionary::hash() const {
    uint32_t hash = hash_murmur3_one_32(Variant::DICTIONARY);
    for (const KeyValue<Variant, Variant> &entry : data->entries) {
        hash = hash_murmur3_one_32(entry.key.hash(), hash);
        hash = hash_murmur3_one_32(entry.value.hash(), hash);
    }
    return hash_fmix32(hash);
}

} // namespace godot
