// Template containers of the binding layer: Vector (copy-on-write), HashMap and HashSet
// (insertion order), Pair/KeyValue and the default hasher/comparator, and the packed arrays.

#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/templates/hash_map.hpp>
#include <godot_cpp/templates/hash_set.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>
#include <godot_cpp/templates/pair.hpp>
#include <godot_cpp/templates/vector.hpp>
#include <godot_cpp/variant/packed_byte_array.hpp>
#include <godot_cpp/variant/packed_color_array.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>
#include <godot_cpp/variant/packed_float64_array.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_int64_array.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>
#include <godot_cpp/variant/packed_vector2_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace godot;

namespace {

// A key whose hash comes from its own hash() member (as String, StringName, RID... do).
// Keys with the same `bucket` collide on purpose, so equality must come from the comparator.
struct CustomKey {
    int id = 0;
    // Not part of ==, so keys with one id must be given one bucket; otherwise equal keys would
    // hash differently and a lookup could miss. The map test keeps to this by deriving it as id %
    // 2.
    int bucket = 0;

    // Shared by all keys, so a test that reads it has to reset it first. Being static also lets
    // the const hash() raise it.
    static inline int hash_calls = 0;

    uint32_t hash() const {
        hash_calls++;
        return static_cast<uint32_t>(bucket);
    }
    bool operator==(const CustomKey &p_other) const { return id == p_other.id; }
};

// std::string has no hash() member: hashed through a custom Hasher (the template parameter).
struct StdStringHasher {
    static uint32_t hash(const std::string &p_string) { return hash_djb2(p_string.c_str()); }
};

template <class V> using StringMap = HashMap<std::string, V, StdStringHasher>;
using StringSet = HashSet<std::string, StdStringHasher>;

// Collects the keys as iteration yields them, so that order can be compared with a plain vector.
// The hasher and comparator are deduced, which lets StringMap use it as well.
template <class K, class V, class H, class C> std::vector<K> keys_of(const HashMap<K, V, H, C> &p_map) {
    std::vector<K> keys;
    for (const KeyValue<K, V> &E : p_map) {
        keys.push_back(E.key);
    }
    return keys;
}

template <class K, class H, class C> std::vector<K> keys_of(const HashSet<K, H, C> &p_set) {
    std::vector<K> keys;
    for (const K &key : p_set) {
        keys.push_back(key);
    }
    return keys;
}

// The const parameter makes the loop read through const iterators, so looking at a shared Vector
// does not detach it and upset later pointer checks.
template <class T> std::vector<T> items_of(const Vector<T> &p_vector) {
    std::vector<T> items;
    for (const T &item : p_vector) {
        items.push_back(item);
    }
    return items;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// HashMap

TEST(HashMapTest, IterationFollowsInsertionOrder) {
    std::vector<int> descending;
    for (int i = 2000; i > 0; i--) {
        // Both numbers are primes and i stays below 10007, so no key repeats: i = 1 gives 7919 and
        // i = 2000 gives 6926. A repeated key would make the map smaller than the list.
        descending.push_back(i * 7919 % 10007); // Spread over many buckets, forces rehashes.
    }
    const std::vector<std::vector<int>> cases = {
        {}, {42}, {5, 1, 9, 3, 7}, {0, -1, 1, -2, 2}, descending,
    };
    for (const std::vector<int> &keys : cases) {
        HashMap<int, int> map;
        for (int key : keys) {
            map.insert(key, key * 10);
        }
        EXPECT_EQ(keys_of(map), keys);
        EXPECT_EQ(map.size(), keys.size());
        EXPECT_EQ(map.is_empty(), keys.empty());
        for (const KeyValue<int, int> &E : map) {
            EXPECT_EQ(E.value, E.key * 10);
        }
        if (!keys.empty()) {
            EXPECT_EQ(map.begin()->key, keys.front());
            EXPECT_EQ(map.last()->key, keys.back());
        }
    }
}

TEST(HashMapTest, ReinsertKeepsPositionAndReplacesValue) {
    StringMap<int> map;
    map.insert("a", 1);
    map.insert("b", 2);
    map.insert("c", 3);

    StringMap<int>::Iterator it = map.insert("b", 20);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->key, "b");
    EXPECT_EQ(it->value, 20);
    map["a"] = 10;
    map.insert("c", 30, true); // Front insertion does not move an existing key either.

    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(map.get("a"), 10);
    EXPECT_EQ(map.get("b"), 20);
    EXPECT_EQ(map.get("c"), 30);
    EXPECT_EQ(map.size(), 3u);
}

TEST(HashMapTest, FrontInsertPutsNewKeyFirst) {
    HashMap<int, int> map;
    map.insert(1, 1);
    map.insert(2, 2, true);
    map.insert(3, 3);
    map.insert(4, 4, true);
    // The order grows as 1, then 2 1, then 2 1 3, then 4 2 1 3: a front insertion goes before
    // everything present, a plain one after it.
    EXPECT_EQ(keys_of(map), (std::vector<int>{4, 2, 1, 3}));
}

TEST(HashMapTest, EraseKeepsOrderOfTheOthers) {
    struct Case {
        std::vector<int> erased;
        std::vector<int> remaining;
    };
    const std::vector<Case> cases = {
        {{3}, {1, 2, 4, 5}}, {{1}, {2, 3, 4, 5}},   {{5}, {1, 2, 3, 4}},
        {{2, 4}, {1, 3, 5}}, {{1, 2, 3, 4, 5}, {}}, {{9}, {1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        HashMap<int, int> map;
        for (int key = 1; key <= 5; key++) {
            map.insert(key, key);
        }
        for (int key : c.erased) {
            // Only 9 is above 5; it was not inserted, so erase() reports false and the map keeps
            // all five keys.
            EXPECT_EQ(map.erase(key), key <= 5);
        }
        EXPECT_EQ(keys_of(map), c.remaining);
        EXPECT_EQ(map.size(), c.remaining.size());
        for (int key : c.erased) {
            EXPECT_FALSE(map.has(key));
        }
        // Re-inserting: an erased key goes to the end, a kept key stays where it is.
        const bool kept_3 = std::find(c.remaining.begin(), c.remaining.end(), 3) != c.remaining.end();
        map.insert(3, 33);
        // Erasing 2 and 4 leaves 1 3 5, so 3 keeps its place and 5 is still last; erasing 3 makes
        // the new 3 last. When all keys were erased, kept_3 is false and back() is not called on
        // an empty vector.
        EXPECT_EQ(map.last()->key, kept_3 ? c.remaining.back() : 3);
        EXPECT_EQ(map.get(3), 33);
    }
}

TEST(HashMapTest, IteratorsAndReferencesSurviveOtherChanges) {
    HashMap<int, std::string> map;
    for (int key = 0; key < 10; key++) {
        map.insert(key, std::to_string(key));
    }
    // Three handles to one element, taken before the map changes. They stay good because rehashing
    // rebuilds the index and leaves the elements where they are in memory.
    HashMap<int, std::string>::Iterator it = map.find(5);
    std::string &value = map.get(5);
    std::string *ptr = map.getptr(5);

    for (int key = 0; key < 10; key++) {
        if (key != 5) {
            map.erase(key);
        }
    }
    for (int key = 100; key < 2100; key++) { // Many rehashes of the index.
        map.insert(key, "x");
    }
    ASSERT_TRUE(it);
    EXPECT_EQ(it->key, 5);
    EXPECT_EQ(&it->value, &value);
    EXPECT_EQ(ptr, &value);
    value = "five";
    EXPECT_EQ(map[5], "five");
    // Of the first ten keys 5 alone is left, and the later keys were added behind it.
    EXPECT_EQ(map.begin()->key, 5);

    // Walking on from a kept iterator follows the current order.
    ++it;
    ASSERT_TRUE(it);
    EXPECT_EQ(it->key, 100);
    --it;
    EXPECT_EQ(it->key, 5);
    // Stepping back from the first element yields an invalid iterator, which compares equal to
    // end().
    --it;
    EXPECT_FALSE(it);
    EXPECT_TRUE(it == map.end());
}

TEST(HashMapTest, OperatorBracketInsertsDefaultAtEnd) {
    StringMap<int> map;
    map.insert("first", 1);
    // A missing key is added with a value-initialised int, so fresh is 0 and "third" below goes
    // from 0 to 5.
    int &fresh = map["second"];
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.last()->key, "second");
    map["third"] += 5;
    map["first"] += 5; // Existing: no insertion, no move.
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(map["third"], 5);
    EXPECT_EQ(map["first"], 6);

    HashMap<int, std::vector<int>> lists;
    lists[7].push_back(1);
    lists[7].push_back(2);
    EXPECT_EQ(lists[7].size(), 2u);

    const StringMap<int> &const_map = map;
    EXPECT_EQ(const_map["second"], 0);
}

TEST(HashMapTest, MissingKeys) {
    HashMap<int, int> map;
    map.insert(1, 10);
    const HashMap<int, int> &const_map = map;

    // Neighbours of the one present key and values far from it. None of these lookups may insert,
    // which the size of 1 after the loop confirms.
    for (int missing : {0, 2, -1, std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(map.has(missing));
        EXPECT_EQ(map.getptr(missing), nullptr);
        EXPECT_EQ(const_map.getptr(missing), nullptr);
        EXPECT_FALSE(map.find(missing));
        EXPECT_TRUE(map.find(missing) == map.end());
        EXPECT_FALSE(const_map.find(missing));
        EXPECT_TRUE(const_map.find(missing) == const_map.end());
        EXPECT_FALSE(map.erase(missing));
    }
    map.remove(map.find(2)); // Removing through an invalid iterator does nothing.
    EXPECT_EQ(map.size(), 1u);

    ASSERT_NE(const_map.getptr(1), nullptr);
    EXPECT_EQ(*const_map.getptr(1), 10);
    HashMap<int, int>::ConstIterator cit = const_map.find(1);
    ASSERT_TRUE(cit);
    EXPECT_EQ(cit->value, 10);
    EXPECT_EQ((*cit).key, 1);
    map.remove(map.find(1));
    EXPECT_TRUE(map.is_empty());
}

TEST(HashMapTest, CopiesAreIndependentAndMoveEmptiesSource) {
    HashMap<int, std::string> original;
    for (int key : {3, 1, 2}) {
        original.insert(key, std::to_string(key));
    }

    HashMap<int, std::string> copy(original);
    HashMap<int, std::string> assigned;
    // This key has to vanish, since assignment replaces the old contents instead of merging them.
    assigned.insert(99, "gone");
    assigned = original;

    // The original goes from 3 1 2 to 3 1 2 4, then 3 2 4, and the write to 3 leaves the order
    // alone. Copies that shared elements would show one of these changes.
    original.insert(4, "4");
    original.erase(1);
    original[3] = "changed";

    for (const HashMap<int, std::string> *m : {&copy, &assigned}) {
        EXPECT_EQ(keys_of(*m), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(m->get(3), "3");
        EXPECT_FALSE(m->has(99));
    }
    EXPECT_EQ(keys_of(original), (std::vector<int>{3, 2, 4}));

    // Checks the other direction: 1 was erased from the original and must not come back through
    // the copy. The copy already holds it, so its order stays 3 1 2 for the moves below.
    copy[1] = "copy only";
    EXPECT_FALSE(original.has(1));

    HashMap<int, std::string> moved(std::move(copy));
    EXPECT_TRUE(copy.is_empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(copy.begin(), copy.end());
    EXPECT_EQ(keys_of(moved), (std::vector<int>{3, 1, 2}));
    HashMap<int, std::string> move_assigned;
    move_assigned = std::move(moved);
    EXPECT_TRUE(moved.is_empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(keys_of(move_assigned), (std::vector<int>{3, 1, 2}));
    moved.insert(5, "reusable");
    EXPECT_EQ(moved.size(), 1u);

    original.clear();
    EXPECT_TRUE(original.is_empty());
    EXPECT_EQ(original.begin(), original.end());
    original.insert(8, "8");
    EXPECT_EQ(keys_of(original), (std::vector<int>{8}));
}

TEST(HashMapTest, MutableIterationAndRemoveThroughIterator) {
    HashMap<int, int> map;
    map.reserve(16);
    for (int key = 0; key < 6; key++) {
        map.insert(key, 0);
    }
    for (KeyValue<int, int> &E : map) {
        E.value = E.key * E.key;
    }
    for (HashMap<int, int>::Iterator it = map.begin(); it;) {
        // The step forward comes before the removal, because the element behind `it` is gone after
        // remove(). The loop ends when `next` becomes invalid.
        HashMap<int, int>::Iterator next = it;
        ++next;
        if (it->key % 2 == 1) {
            map.remove(it);
        }
        it = next;
    }
    EXPECT_EQ(keys_of(map), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(map[4], 16);

    // The new key takes over the place and value of the old one: 20 stands in the middle and still
    // holds 2 * 2 = 4.
    EXPECT_TRUE(map.replace_key(2, 20));
    EXPECT_EQ(keys_of(map), (std::vector<int>{0, 20, 4}));
    EXPECT_EQ(map[20], 4);
    EXPECT_FALSE(map.has(2));
}

TEST(HashMapTest, CustomKeyUsesItsHashMember) {
    CustomKey::hash_calls = 0;
    HashMap<CustomKey, int> map;
    // Ids 1..6 in only two buckets: lookups must be decided by ==.
    for (int id = 1; id <= 6; id++) {
        // Ids 1, 3 and 5 hash to 1 and ids 2, 4 and 6 to 0, so a map that trusted the hash alone
        // would overwrite values.
        map.insert(CustomKey{id, id % 2}, id * 100);
    }
    EXPECT_GT(CustomKey::hash_calls, 0);
    EXPECT_EQ(map.size(), 6u);
    for (int id = 1; id <= 6; id++) {
        ASSERT_TRUE(map.has(CustomKey{id, id % 2}));
        EXPECT_EQ(map.get(CustomKey{id, id % 2}), id * 100);
    }
    EXPECT_FALSE(map.has(CustomKey{7, 1}));
    EXPECT_TRUE(map.erase(CustomKey{3, 1}));
    std::vector<int> ids;
    for (const KeyValue<CustomKey, int> &E : map) {
        ids.push_back(E.key.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5, 6}));

    // The default hasher passes the key's own hash() through unchanged.
    EXPECT_EQ(HashMapHasherDefault::hash(CustomKey{1, 12345}), 12345u);

    HashSet<CustomKey> set;
    set.insert(CustomKey{1, 0});
    set.insert(CustomKey{2, 0});
    set.insert(CustomKey{1, 0});
    EXPECT_EQ(set.size(), 2u);
}

TEST(HashMapTest, FloatKeysNormaliseZeroAndNaN) {
    const double nan_a = std::numeric_limits<double>::quiet_NaN();
    // Carries another sign than nan_a, so hashing the raw bits would separate the two.
    const double nan_b = -std::nan("7");
    EXPECT_EQ(HashMapHasherDefault::hash(0.0), HashMapHasherDefault::hash(-0.0));
    EXPECT_EQ(HashMapHasherDefault::hash(0.0f), HashMapHasherDefault::hash(-0.0f));
    EXPECT_EQ(HashMapHasherDefault::hash(nan_a), HashMapHasherDefault::hash(nan_b));
    EXPECT_EQ(HashMapHasherDefault::hash(std::nanf("")), HashMapHasherDefault::hash(-std::nanf("3")));
    // With ==, a NaN differs even from itself, so a NaN key could be stored but not found again;
    // the comparator treats NaNs as equal.
    EXPECT_TRUE(HashMapComparatorDefault<double>::compare(nan_a, nan_b));
    EXPECT_TRUE(HashMapComparatorDefault<float>::compare(std::nanf(""), std::nanf("")));
    EXPECT_FALSE(HashMapComparatorDefault<double>::compare(nan_a, 1.0));
    EXPECT_TRUE(HashMapComparatorDefault<double>::compare(0.0, -0.0));

    HashMap<double, int> map;
    map.insert(nan_a, 1);
    map.insert(nan_b, 2);
    map.insert(0.0, 3);
    map.insert(-0.0, 4);
    // Four insertions leave two entries: the second NaN replaces 1 with 2, and -0.0 replaces the 3
    // stored under 0.0 with 4.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.get(nan_a), 2);
    EXPECT_EQ(map.get(0.0), 4);
}

TEST(HashMapTest, DefaultHasherCoversBuiltinKeys) {
    // Every overload compiles and is deterministic.
    int object = 0;
    const int *pointer = &object;
    enum Colour { RED = 1, GREEN = 2 };
    enum class Mode : uint8_t { A = 3 };
    // The argument types choose the overload, so a missing or ambiguous one stops the build. The
    // loop below calls each entry twice and compares the results.
    const std::vector<std::function<uint32_t()>> hashes = {
        [] { return HashMapHasherDefault::hash(int8_t(-3)); },
        [] { return HashMapHasherDefault::hash(uint8_t(3)); },
        [] { return HashMapHasherDefault::hash(int16_t(-3)); },
        [] { return HashMapHasherDefault::hash(uint16_t(3)); },
        [] { return HashMapHasherDefault::hash(int32_t(-3)); },
        [] { return HashMapHasherDefault::hash(uint32_t(3)); },
        [] { return HashMapHasherDefault::hash(int64_t(-3)); },
        [] { return HashMapHasherDefault::hash(uint64_t(3)); },
        [] { return HashMapHasherDefault::hash(3LL); },
        [] { return HashMapHasherDefault::hash(3ULL); },
        [] { return HashMapHasherDefault::hash('c'); },
        [] { return HashMapHasherDefault::hash(U'c'); },
        [] { return HashMapHasherDefault::hash(u'c'); },
        [] { return HashMapHasherDefault::hash(L'c'); },
        [] { return HashMapHasherDefault::hash(true); },
        [] { return HashMapHasherDefault::hash(1.5f); },
        [] { return HashMapHasherDefault::hash(1.5); },
        [pointer] { return HashMapHasherDefault::hash(pointer); },
        [] { return HashMapHasherDefault::hash("text"); },
        [] { return HashMapHasherDefault::hash(GREEN); },
        [] { return HashMapHasherDefault::hash(Mode::A); },
    };
    for (const std::function<uint32_t()> &hash : hashes) {
        EXPECT_EQ(hash(), hash());
    }
    EXPECT_NE(HashMapHasherDefault::hash(uint64_t(1)), HashMapHasherDefault::hash(uint64_t(2)));
    // An enum hashes like its underlying value: Mode::A is stored as a uint8_t of 3.
    EXPECT_EQ(HashMapHasherDefault::hash(Mode::A), HashMapHasherDefault::hash(uint8_t(3)));
    EXPECT_EQ(HashMapHasherDefault::hash(RED), HashMapHasherDefault::hash(1));

    HashMap<const int *, int> by_pointer;
    by_pointer[pointer] = 1;
    EXPECT_TRUE(by_pointer.has(&object));
    HashMap<char32_t, int> by_char;
    by_char[U'é'] = 2;
    EXPECT_EQ(by_char.get(U'é'), 2);
    HashMap<Colour, int> by_enum;
    by_enum[GREEN] = 3;
    EXPECT_EQ(by_enum[GREEN], 3);

    EXPECT_EQ(hash_fmix32(0), 0u);
    EXPECT_NE(hash_murmur3_one_32(1), hash_murmur3_one_32(2));
    // A 64-bit value is hashed as two 32-bit halves, the low one first: 5 gives the seed for
    // hashing the high half, which is 0.
    EXPECT_EQ(hash_murmur3_one_64(5), hash_murmur3_one_32(0, hash_murmur3_one_32(5)));
    // Shifting by 5 and adding once multiplies the running hash by 33: 5381 * 33 = 177573, and xor
    // with 7 gives 177570.
    EXPECT_EQ(hash_djb2_one_32(7, 5381), ((5381u << 5) + 5381u) ^ 7u);
    // Equal results mean the string form leaves out the terminating NUL, as the buffer form is
    // given 2 bytes.
    EXPECT_EQ(hash_djb2("ab"), hash_djb2_buffer(reinterpret_cast<const uint8_t *>("ab"), 2));
}

// ---------------------------------------------------------------------------------------------
// HashSet

TEST(HashSetTest, OrderInsertAndErase) {
    StringSet set;
    // The second "a" and "d" are ignored and do not move the first ones, so the order is d a c b.
    for (const char *key : {"d", "a", "c", "b", "a", "d"}) {
        set.insert(key);
    }
    EXPECT_EQ(keys_of(set), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(set.size(), 4u);

    StringSet::Iterator it = set.find("b");
    ASSERT_TRUE(it);
    EXPECT_EQ(*it, "b");
    EXPECT_EQ(*set.insert("c"), "c");

    EXPECT_TRUE(set.erase("a"));
    EXPECT_FALSE(set.erase("a"));
    EXPECT_FALSE(set.has("a"));
    EXPECT_FALSE(set.find("a"));
    EXPECT_EQ(keys_of(set), (std::vector<std::string>{"d", "c", "b"}));
    EXPECT_EQ(*it, "b"); // Still valid after another key went.

    // The key was erased before, so it comes back at the end and not in its old second place.
    set.insert("a");
    EXPECT_EQ(keys_of(set), (std::vector<std::string>{"d", "c", "b", "a"}));
    set.remove(set.find("d"));
    EXPECT_EQ(keys_of(set), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(*set.begin(), "c");
    EXPECT_EQ(*set.last(), "a");

    StringSet copy = set;
    set.clear();
    EXPECT_TRUE(set.is_empty());
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_EQ(keys_of(copy), (std::vector<std::string>{"c", "b", "a"}));

    StringSet moved(std::move(copy));
    EXPECT_TRUE(copy.is_empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.size(), 3u);
}

TEST(HashSetTest, ManyKeysKeepOrder) {
    HashSet<int> set;
    std::vector<int> expected;
    for (int i = 0; i < 3000; i++) {
        // 3001 is prime and i stays below it, so the 3000 keys are distinct: 0, 1917, 833 and so
        // on. A repeated key would be erased under one position and still expected under another.
        const int key = (i * 7919) % 3001;
        set.insert(key);
        expected.push_back(key);
    }
    for (int i = 0; i < 3000; i += 3) {
        set.erase(expected[i]);
    }
    std::vector<int> remaining;
    for (int i = 0; i < 3000; i++) {
        // Matches the erase loop above, which took positions 0, 3, 6 and so on: 1000 keys go and
        // 2000 stay in order.
        if (i % 3 != 0) {
            remaining.push_back(expected[i]);
        }
    }
    EXPECT_EQ(keys_of(set), remaining);
}

// ---------------------------------------------------------------------------------------------
// Pair / KeyValue

TEST(PairTest, ComparatorsAndHash) {
    Pair<int, std::string> a(1, "x");
    Pair<int, std::string> b(1, "y");
    EXPECT_TRUE((a == Pair<int, std::string>(1, "x")));
    EXPECT_TRUE(a != b);
    // The first members are equal, so the second decide: "x" comes before "y". The extra
    // parentheses keep the comma in the template arguments from splitting the macro's argument.
    EXPECT_TRUE((PairSort<int, std::string>()(a, b)));
    EXPECT_FALSE((PairSort<int, std::string>()(b, a)));
    Pair<int, std::string> empty;
    EXPECT_EQ(empty.first, 0);
    EXPECT_EQ((PairHash<int, int>::hash(Pair<int, int>(1, 2))), (PairHash<int, int>::hash(Pair<int, int>(1, 2))));

    HashMap<Pair<int, int>, int, PairHash<int, int>> by_pair;
    by_pair[Pair<int, int>(1, 2)] = 3;
    EXPECT_TRUE(by_pair.has(Pair<int, int>(1, 2)));
    // Order within the pair counts: (1, 2) is stored and (2, 1) must not be found.
    EXPECT_FALSE(by_pair.has(Pair<int, int>(2, 1)));

    KeyValue<int, int> kv(1, 2);
    KeyValue<int, int> kv_copy(kv);
    EXPECT_TRUE(kv == kv_copy);
    EXPECT_TRUE((kv != KeyValue<int, int>(1, 3)));
    // Sorts by key alone: 1 comes before 2 although the values 2 and 0 are the other way round.
    EXPECT_TRUE((KeyValueSort<int, int>()(kv, KeyValue<int, int>(2, 0))));
}

// ---------------------------------------------------------------------------------------------
// Vector

TEST(VectorTest, CopyOnWriteKeepsCopiesIndependent) {
    // One kind of write with the content it should make out of {1, 2, 3}. The loop applies it
    // three times to fresh data: to the original of a pair, to the copy of a pair and to a Vector
    // with a single owner.
    struct Case {
        const char *name;
        std::function<void(Vector<int> &)> write;
        std::vector<int> expected;
    };
    // The rows take in some corner cases. Appending a Vector to itself must add the three old
    // elements once, not follow the growing end; erase(2) looks for the value 2, not the index;
    // resize(5) fills the new places with 0.
    const std::vector<Case> cases = {
        {"set", [](Vector<int> &v) { v.set(1, 20); }, {1, 20, 3}},
        {"write proxy", [](Vector<int> &v) { v.write[2] = 30; }, {1, 2, 30}},
        {"ptrw", [](Vector<int> &v) { v.ptrw()[0] = 10; }, {10, 2, 3}},
        {"push_back", [](Vector<int> &v) { v.push_back(4); }, {1, 2, 3, 4}},
        {"append_array",
         [](Vector<int> &v) {
             v.append_array({4, 5});
         },
         {1, 2, 3, 4, 5}},
        {"append self", [](Vector<int> &v) { v.append_array(v); }, {1, 2, 3, 1, 2, 3}},
        {"insert", [](Vector<int> &v) { v.insert(0, 0); }, {0, 1, 2, 3}},
        {"remove_at", [](Vector<int> &v) { v.remove_at(0); }, {2, 3}},
        {"erase", [](Vector<int> &v) { v.erase(2); }, {1, 3}},
        {"resize up", [](Vector<int> &v) { v.resize(5); }, {1, 2, 3, 0, 0}},
        {"resize down", [](Vector<int> &v) { v.resize(1); }, {1}},
        {"clear", [](Vector<int> &v) { v.clear(); }, {}},
        {"fill", [](Vector<int> &v) { v.fill(7); }, {7, 7, 7}},
        {"reverse", [](Vector<int> &v) { v.reverse(); }, {3, 2, 1}},
        {"sort",
         [](Vector<int> &v) {
             // {1, 2, 3} is sorted already, so the 9 goes in front first to give sort() something
             // to do.
             v.set(0, 9);
             v.sort();
         },
         {2, 3, 9}},
        {"ordered_insert", [](Vector<int> &v) { v.ordered_insert(2); }, {1, 2, 2, 3}},
        {"range-for",
         [](Vector<int> &v) {
             // A non-const loop hands out writable references, so the Vector has to detach before
             // the first element is written.
             for (int &x : v) {
                 x *= 2;
             }
         },
         {2, 4, 6}},
        {"assign", [](Vector<int> &v) { v = Vector<int>{8}; }, {8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> initial = {1, 2, 3};

        // Writing the original leaves the copy alone...
        Vector<int> original = {1, 2, 3};
        Vector<int> copy = original;
        EXPECT_EQ(copy.ptr(), original.ptr()); // Shared until written.
        c.write(original);
        EXPECT_EQ(items_of(original), c.expected);
        EXPECT_EQ(items_of(copy), initial);

        // ...and writing the copy leaves the original alone.
        Vector<int> source = {1, 2, 3};
        Vector<int> second = source;
        c.write(second);
        EXPECT_EQ(items_of(second), c.expected);
        EXPECT_EQ(items_of(source), initial);

        // A sole owner is written in place.
        Vector<int> alone = {1, 2, 3};
        c.write(alone);
        EXPECT_EQ(items_of(alone), c.expected);
    }
}

TEST(VectorTest, ReadsDoNotDetach) {
    Vector<int> a = {1, 2, 3};
    const Vector<int> b = a;
    int sum = 0;
    for (int x : b) {
        sum += x;
    }
    // 6 from the loop plus 1, 2 and 3 make 12. Indexing `a`, which is not const, is a read as
    // well, so both still share one buffer at the end.
    sum += a[0] + a.get(1) + b.get(2);
    EXPECT_EQ(sum, 12);
    EXPECT_TRUE(a.has(3));
    EXPECT_EQ(a.find(2), 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.ptr(), b.ptr());
}

TEST(VectorTest, RemoveAtAndEraseKeepOrder) {
    struct Case {
        std::function<void(Vector<std::string> &)> op;
        std::vector<std::string> expected;
    };
    // erase() goes by value and takes the first match: "b" leaves index 1 while the one at index 3
    // stays. The absent "z" changes nothing.
    const std::vector<Case> cases = {
        {[](Vector<std::string> &v) { v.remove_at(0); }, {"b", "c", "b", "d"}},
        {[](Vector<std::string> &v) { v.remove_at(2); }, {"a", "b", "b", "d"}},
        {[](Vector<std::string> &v) { v.remove_at(4); }, {"a", "b", "c", "b"}},
        {[](Vector<std::string> &v) { v.erase("b"); }, {"a", "c", "b", "d"}},
        {[](Vector<std::string> &v) { v.erase("d"); }, {"a", "b", "c", "b"}},
        {[](Vector<std::string> &v) { v.erase("z"); }, {"a", "b", "c", "b", "d"}},
    };
    for (const Case &c : cases) {
        Vector<std::string> v = {"a", "b", "c", "b", "d"};
        c.op(v);
        EXPECT_EQ(items_of(v), c.expected);
    }
}

TEST(VectorTest, InsertPositions) {
    struct Case {
        int position;
        Error result;
        std::vector<int> expected;
    };
    // Valid positions run from 0 to size(), and 3 is the size here, which appends. 4 and -1 return
    // an error and leave the elements alone.
    const std::vector<Case> cases = {
        {0, OK, {9, 1, 2, 3}},
        {1, OK, {1, 9, 2, 3}},
        {2, OK, {1, 2, 9, 3}},
        {3, OK, {1, 2, 3, 9}}, // At the end.
        {4, ERR_INVALID_PARAMETER, {1, 2, 3}},
        {-1, ERR_INVALID_PARAMETER, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        Vector<int> v = {1, 2, 3};
        EXPECT_EQ(v.insert(c.position, 9), c.result);
        EXPECT_EQ(items_of(v), c.expected);
    }
    // Position 0 equals the size of an empty Vector, so it counts as the end and is allowed.
    Vector<int> empty;
    EXPECT_EQ(empty.insert(0, 5), OK);
    EXPECT_EQ(items_of(empty), std::vector<int>{5});
}

TEST(VectorTest, FindAndHas) {
    const Vector<int> v = {4, 5, 4, 6, 4};
    struct Case {
        int value;
        int from;
        int find;
    };
    // Fields are value, start and expected index. A search for 4 from 1 gives 2; 6 from 4 gives
    // -1, because the 6 lies at index 3; a start of -1 finds nothing instead of counting from the
    // end.
    const std::vector<Case> cases = {
        {4, 0, 0}, {4, 1, 2}, {4, 3, 4}, {5, 0, 1}, {6, 4, -1}, {7, 0, -1}, {4, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(v.find(c.value, c.from), c.find) << c.value << " from " << c.from;
    }
    EXPECT_TRUE(v.has(6));
    EXPECT_FALSE(v.has(7));
    EXPECT_FALSE(Vector<int>().has(0));
    EXPECT_EQ(Vector<int>().find(0), -1);
}

TEST(VectorTest, BadIndexChangesNothing) {
    const std::vector<std::function<void(Vector<int> &)>> bad_writes = {
        [](Vector<int> &v) { v.set(3, 9); },
        [](Vector<int> &v) { v.set(-1, 9); },
        [](Vector<int> &v) { v.remove_at(3); },
        [](Vector<int> &v) { v.remove_at(-1); },
        [](Vector<int> &v) { EXPECT_EQ(v.resize(-1), ERR_INVALID_PARAMETER); },
        [](Vector<int> &v) { EXPECT_EQ(v.insert(5, 9), ERR_INVALID_PARAMETER); },
    };
    for (const std::function<void(Vector<int> &)> &bad_write : bad_writes) {
        Vector<int> v = {1, 2, 3};
        // A second owner makes an unneeded copy visible: a write that detached before checking its
        // index would leave v with another pointer.
        const Vector<int> shared = v;
        bad_write(v);
        EXPECT_EQ(items_of(v), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(v.ptr(), shared.ptr()); // Not even detached.
    }
    Vector<int> empty;
    empty.set(0, 1);
    empty.remove_at(0);
    EXPECT_TRUE(empty.is_empty());
}

TEST(VectorTest, BasicsAndHelpers) {
    Vector<int> v;
    EXPECT_TRUE(v.is_empty());
    EXPECT_EQ(v.size(), 0);
    EXPECT_EQ(v.ptr(), nullptr);
    EXPECT_EQ(v.begin(), v.end());
    EXPECT_FALSE(v.push_back(3)); // false means success, as in the binding.
    EXPECT_FALSE(v.append(1));
    v.push_back(2);
    EXPECT_EQ(v.size(), 3);
    EXPECT_EQ(v.resize(4), OK);
    EXPECT_EQ(v[3], 0);

    Vector<int> sorted = {5, 1, 4, 2};
    sorted.sort();
    EXPECT_EQ(items_of(sorted), (std::vector<int>{1, 2, 4, 5}));
    struct Greater {
        bool operator()(int a, int b) const { return a > b; }
    };
    sorted.sort_custom<Greater>();
    EXPECT_EQ(items_of(sorted), (std::vector<int>{5, 4, 2, 1}));

    Vector<int> ordered;
    // Builds 5, then 1 5, 1 3 5, 1 3 3 5 and 1 3 3 5 9. This works because the Vector is sorted
    // before each insertion.
    for (int x : {5, 1, 3, 3, 9}) {
        ordered.ordered_insert(x);
    }
    EXPECT_EQ(items_of(ordered), (std::vector<int>{1, 3, 3, 5, 9}));
    // With true the result is the index of the first 3; with false it is the place just behind the
    // last 3, so 1 and 3 mark off the equal elements.
    EXPECT_EQ(ordered.bsearch(3, true), 1);
    EXPECT_EQ(ordered.bsearch(3, false), 3);

    const Vector<int> base = {0, 1, 2, 3, 4};
    struct SliceCase {
        int begin;
        int end;
        std::vector<int> expected;
    };
    // Negative bounds count from the end: -2 starts at 5 - 2 = 3 and -1 ends at 4, leaving out the
    // last element. INT_MAX is cut down to the size.
    const std::vector<SliceCase> slices = {
        {0, INT_MAX, {0, 1, 2, 3, 4}}, {1, 3, {1, 2}}, {-2, INT_MAX, {3, 4}}, {0, -1, {0, 1, 2, 3}}, {2, 2, {}},
    };
    for (const SliceCase &c : slices) {
        EXPECT_EQ(items_of(base.slice(c.begin, c.end)), c.expected) << c.begin << ".." << c.end;
    }
    EXPECT_EQ(items_of(base.slice(3)), (std::vector<int>{3, 4}));

    EXPECT_TRUE((Vector<int>{1, 2}) == (Vector<int>{1, 2}));
    EXPECT_TRUE((Vector<int>{1, 2}) != (Vector<int>{1, 3}));
    EXPECT_TRUE((Vector<int>{1}) != (Vector<int>{1, 1}));
    EXPECT_TRUE(Vector<int>() == (Vector<int>{}));

    // Without move operations a "moved" Vector is copied and keeps its elements.
    Vector<int> moved_from = {1, 2};
    Vector<int> moved_to(std::move(moved_from));
    EXPECT_EQ(moved_from.size(), 2); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved_to.ptr(), moved_from.ptr());

    Vector<bool> flags;
    flags.resize(3);
    // The elements are real bools, not packed bits as in std::vector<bool>, so ptr() can hand out
    // their address.
    flags.write[1] = true;
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_EQ(flags.ptr()[1], true);

    Vector<uint8_t> bytes = Vector<uint16_t>{0x0201}.to_byte_array();
    EXPECT_EQ(bytes.size(), 2);

    // Iterator walking in both directions.
    Vector<int> walk = {1, 2, 3};
    Vector<int>::Iterator it = walk.end();
    --it;
    EXPECT_EQ(*it, 3);
    *it = 30;
    EXPECT_EQ(walk[2], 30);
    Vector<int>::ConstIterator cit = static_cast<const Vector<int> &>(walk).begin();
    ++cit;
    EXPECT_EQ(*cit, 2);
}

TEST(VectorTest, NonTrivialElementsAndNesting) {
    Vector<std::string> names;
    for (int i = 0; i < 100; i++) {
        // 40 characters are more than common std::string versions keep inside the object, so the
        // elements own heap memory and must be copied and destroyed properly when the buffer
        // changes.
        names.push_back(std::string(40, static_cast<char>('a' + i % 26)));
    }
    Vector<std::string> snapshot = names;
    names.remove_at(0);
    names.insert(50, "inserted");
    // Sizes go 100, 99, 100 and 60, and the inserted string at 50 survives the cut. The snapshot
    // shares the first buffer and must keep its 100 strings.
    names.resize(60);
    EXPECT_EQ(snapshot.size(), 100);
    EXPECT_EQ(snapshot[0], std::string(40, 'a'));
    EXPECT_EQ(names[49 + 1], "inserted");
    EXPECT_EQ(names.size(), 60);

    Vector<Vector<int>> grid;
    grid.resize(2);
    grid.write[0].push_back(1);
    Vector<Vector<int>> grid_copy = grid;
    // grid and grid_copy share the outer buffer here, so this write has to detach it first; the
    // copy's second row stays empty.
    grid.write[1].push_back(2);
    EXPECT_EQ(grid_copy[1].size(), 0);
    EXPECT_EQ(grid[1][0], 2);
    EXPECT_EQ(grid_copy[0][0], 1);
}

// ---------------------------------------------------------------------------------------------
// Packed arrays: the same shared body under nine element types.

namespace {

template <class P> using ElementOf = std::decay_t<decltype(std::declval<const P &>()[0])>;

// Sample element i of a packed array's type; sample 0 is the type's zero and samples grow with i.
template <class E> E sample(int p_i) {
    if constexpr (std::is_integral_v<E>) {
        return E(p_i);
    } else if constexpr (std::is_floating_point_v<E>) {
        // Halves are exact in float and double, so samples can be compared with ==: sample 9 is
        // 4.5.
        return E(p_i) * E(0.5);
    } else if constexpr (std::is_same_v<E, String>) {
        // Strings compare character by character, so samples grow up to 9 only; "10" would sort
        // before "9". The tests keep to single digits.
        return p_i == 0 ? String() : String::num_int64(p_i);
    } else if constexpr (std::is_same_v<E, Vector2>) {
        return Vector2(real_t(p_i), real_t(-p_i));
    } else if constexpr (std::is_same_v<E, Vector3>) {
        return Vector3(real_t(p_i), 0, real_t(-p_i));
    } else {
        return Color(float(p_i) / 10, 0, 0, 1);
    }
}

template <class P> P packed_of(const std::vector<int> &p_samples) {
    P array;
    for (int i : p_samples) {
        array.push_back(sample<ElementOf<P>>(i));
    }
    return array;
}

// Reads through const iterators and returns a std::vector, which lets arrays be compared without
// detaching a shared one.
template <class P> std::vector<ElementOf<P>> elements_of(const P &p_array) {
    return std::vector<ElementOf<P>>(p_array.begin(), p_array.end());
}

template <class P> class PackedArrayTest : public ::testing::Test {
protected:
    using Element = ElementOf<P>;
    // Static helpers of a templated fixture; the tests reach them through TestFixture, because a
    // dependent base is not searched for plain names.
    static Element s(int p_i) { return sample<Element>(p_i); }
    static P of(const std::vector<int> &p_samples) { return packed_of<P>(p_samples); }
};

using PackedArrayTypes =
    ::testing::Types<PackedByteArray, PackedInt32Array, PackedInt64Array, PackedFloat32Array, PackedFloat64Array,
                     PackedStringArray, PackedVector2Array, PackedVector3Array, PackedColorArray>;
// Has to come before the TYPED_TESTs, which then run once for each of the nine array types.
TYPED_TEST_SUITE(PackedArrayTest, PackedArrayTypes);

} // namespace

TYPED_TEST(PackedArrayTest, CopiesAreIndependentWhicheverIsWritten) {
    using P = TypeParam;
    const auto s = TestFixture::s;
    struct Case {
        const char *name;
        std::function<void(P &)> write;
        std::vector<int> expected;
    };
    // Numbers in `expected` are sample indices, not values: for PackedFloat32Array {1, 9, 3}
    // stands for 0.5, 4.5, 1.5, and the 0s after resize(5) for the type's zero.
    const std::vector<Case> cases = {
        {"set", [&](P &a) { a.set(1, s(9)); }, {1, 9, 3}},
        {"push_back", [&](P &a) { a.push_back(s(4)); }, {1, 2, 3, 4}},
        {"append", [&](P &a) { a.append(s(4)); }, {1, 2, 3, 4}},
        {"append_array",
         [&](P &a) {
             a.append_array(TestFixture::of({4, 5}));
         },
         {1, 2, 3, 4, 5}},
        {"append itself", [&](P &a) { a.append_array(a); }, {1, 2, 3, 1, 2, 3}},
        {"insert first", [&](P &a) { a.insert(0, s(9)); }, {9, 1, 2, 3}},
        {"insert at the end", [&](P &a) { a.insert(3, s(9)); }, {1, 2, 3, 9}},
        {"remove_at", [&](P &a) { a.remove_at(1); }, {1, 3}},
        {"fill", [&](P &a) { a.fill(s(7)); }, {7, 7, 7}},
        {"resize up with zeros", [&](P &a) { a.resize(5); }, {1, 2, 3, 0, 0}},
        {"resize down", [&](P &a) { a.resize(1); }, {1}},
        {"clear", [&](P &a) { a.clear(); }, {}},
        {"reverse", [&](P &a) { a.reverse(); }, {3, 2, 1}},
        {"sort",
         [&](P &a) {
             a.set(0, s(9));
             a.sort();
         },
         {2, 3, 9}},
        {"operator[]", [&](P &a) { a[2] = s(8); }, {1, 2, 8}},
        {"ptrw", [&](P &a) { a.ptrw()[0] = s(8); }, {8, 2, 3}},
        {"iteration",
         [&](P &a) {
             for (auto &element : a) {
                 element = s(5);
             }
         },
         {5, 5, 5}},
        {"assignment", [&](P &a) { a = TestFixture::of({8}); }, {8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const P initial = TestFixture::of({1, 2, 3});
        const P expected = packed_of<P>(c.expected);

        P original = initial;
        P copy = original;
        EXPECT_EQ(copy.ptr(), original.ptr()) << "shared until written";
        c.write(copy);
        EXPECT_EQ(elements_of(copy), elements_of(expected));
        EXPECT_EQ(elements_of(original), elements_of(initial));

        P source = initial;
        P second = source;
        c.write(source);
        EXPECT_EQ(elements_of(source), elements_of(expected));
        EXPECT_EQ(elements_of(second), elements_of(initial));
    }
}

TYPED_TEST(PackedArrayTest, ReadsSearchesAndSlices) {
    using P = TypeParam;
    const auto s = TestFixture::s;
    // 1 stands at indices 0 and 2, so searches from the front and from the back give different
    // answers.
    P a = TestFixture::of({1, 2, 1, 3});
    const P shared = a;
    EXPECT_EQ(a.size(), 4);
    EXPECT_FALSE(a.is_empty());
    EXPECT_TRUE(P().is_empty());
    EXPECT_TRUE(!P());
    EXPECT_FALSE(!a);

    struct SearchCase {
        const char *what;
        int64_t got;
        int64_t expected;
    };
    // rfind(s(1), -3) starts at 4 - 3 = 1 and walks down past the 2 to index 0; a start of 10 is
    // pulled back to the last element. find() gives -1 for a negative start instead.
    const std::vector<SearchCase> searches = {
        {"find", a.find(s(1)), 0},
        {"find from", a.find(s(1), 1), 2},
        {"find from a negative index finds nothing", a.find(s(1), -1), -1},
        {"find missing", a.find(s(9)), -1},
        {"rfind", a.rfind(s(1)), 2},
        {"rfind from", a.rfind(s(1), 1), 0},
        {"rfind counts a negative start from the end", a.rfind(s(1), -3), 0},
        {"rfind from past the end", a.rfind(s(1), 10), 2},
        {"rfind missing", a.rfind(s(9)), -1},
        {"count", a.count(s(1)), 2},
        {"count missing", a.count(s(9)), 0},
    };
    for (const SearchCase &c : searches) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    EXPECT_TRUE(a.has(s(3)));
    EXPECT_FALSE(a.has(s(9)));

    EXPECT_EQ(a.slice(1, 3), TestFixture::of({2, 1}));
    EXPECT_EQ(a.slice(-2), TestFixture::of({1, 3}));
    EXPECT_EQ(a.slice(0, -1), TestFixture::of({1, 2, 1}));
    EXPECT_TRUE(a.slice(2, 2).is_empty());

    P sorted = TestFixture::of({1, 2, 2, 3});
    EXPECT_EQ(sorted.bsearch(s(2)), 1);
    EXPECT_EQ(sorted.bsearch(s(2), false), 3);
    EXPECT_EQ(sorted.bsearch(s(9)), 4);

    EXPECT_EQ(a + TestFixture::of({4}), TestFixture::of({1, 2, 1, 3, 4}));
    EXPECT_NE(a, TestFixture::of({1, 2, 1}));
    EXPECT_NE(a, TestFixture::of({1, 2, 1, 4}));
    P duplicate = a.duplicate();
    duplicate.set(0, s(9));
    // as_const picks the reading operator[]. The writable one would detach `a`, and the pointer
    // comparison with `shared` below would fail.
    EXPECT_EQ(std::as_const(a)[0], s(1));

    // Reading a shared array neither copies it nor changes what the other copy sees.
    const P &reader = a;
    EXPECT_EQ(reader[3], s(3));
    EXPECT_EQ(elements_of(reader).size(), 4u);
    EXPECT_EQ(reader.ptr(), shared.ptr());

    // The engine's results: push_back and append give false on success, insert and resize OK.
    EXPECT_FALSE(a.push_back(s(4)));
    EXPECT_FALSE(a.append(s(4)));
    EXPECT_EQ(a.insert(0, s(4)), OK);
    EXPECT_EQ(a.resize(2), OK);
    // From 1 2 1 3 the two appends give 1 2 1 3 4 4, the insert puts 4 in front, and resize(2)
    // keeps 4 1.
    EXPECT_EQ(a, TestFixture::of({4, 1}));
}

TYPED_TEST(PackedArrayTest, BadIndicesReportAndChangeNothing) {
    using P = TypeParam;
    const auto s = TestFixture::s;
    // The errors of the array calls are read from this runtime's log, so it must exist before the
    // writes.
    engine::Runtime runtime;
    struct Case {
        const char *name;
        std::function<void(P &)> write;
        const char *error;
    };
    // insert() accepts one index more than set(): with 3 elements 3 is still valid and 4 is the
    // first refused, which is why its message speaks of size() + 1.
    const std::vector<Case> cases = {
        {"set past the end", [&](P &a) { a.set(3, s(9)); }, "Index p_index = 3 is out of bounds (size() = 3)."},
        {"set negative", [&](P &a) { a.set(-1, s(9)); }, "Index p_index = -1 is out of bounds (size() = 3)."},
        {"remove_at past the end", [&](P &a) { a.remove_at(3); }, "Index p_index = 3 is out of bounds (size() = 3)."},
        {"insert past the end", [&](P &a) { EXPECT_EQ(a.insert(4, s(9)), ERR_INVALID_PARAMETER); },
         "Index p_at_index = 4 is out of bounds (size() + 1 = 4)."},
        {"resize negative", [&](P &a) { EXPECT_EQ(a.resize(-1), ERR_INVALID_PARAMETER); }, "p_size < 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log so that the single error counted below belongs to this case.
        runtime.clear_log();
        P a = TestFixture::of({1, 2, 3});
        const P shared = a;
        c.write(a);
        EXPECT_EQ(a, TestFixture::of({1, 2, 3}));
        EXPECT_EQ(a.ptr(), shared.ptr()) << "not even copied";
        const std::vector<std::string> errors = error_texts(runtime);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// A bad write can report and return, but operator[] owes its caller a reference and has none to
// give, so the program stops. EXPECT_DEATH runs the statement in a child process and matches its
// error output.
TEST(PackedArrayDeathTest, ReadingPastTheEndStopsTheProgram) {
    const PackedVector3Array points = packed_of<PackedVector3Array>({1, 2});
    EXPECT_DEATH(static_cast<void>(points[2]), "Index p_index = 2 is out of bounds");
}

TEST(PackedArray, ElementsPassAsTheBindingPassesThem) {
    // Integers travel as int64_t and are stored narrowed; floats travel as double.
    PackedByteArray bytes;
    // 258 is 256 + 2, and a byte keeps the 2.
    bytes.push_back(258);
    EXPECT_EQ(bytes[0], 2);
    PackedInt32Array ints;
    // Only the low 32 bits are stored, so the 2^32 part drops away and 7 is left.
    ints.push_back(int64_t(1) << 32 | 7);
    EXPECT_EQ(ints[0], 7);
    PackedFloat32Array floats;
    // The double 0.1 is rounded to float when stored, so it compares equal to 0.1f and not to 0.1.
    floats.push_back(0.1);
    EXPECT_EQ(floats[0], 0.1f);
    EXPECT_TRUE(floats.has(0.1f));
    // Checked at compile time: a changed argument or return type stops the build instead of
    // failing a test.
    static_assert(std::is_same_v<PackedInt32Array::Argument, int64_t>);
    static_assert(std::is_same_v<PackedFloat32Array::Argument, double>);
    static_assert(std::is_same_v<PackedStringArray::Argument, const String &>);
    static_assert(std::is_same_v<decltype(std::declval<PackedInt32Array &>().size()), int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<PackedVector3Array &>()[0]), Vector3 &>);
    static_assert(std::is_same_v<decltype(std::declval<PackedInt32Array &>().duplicate()), PackedInt32Array>);
}
