/*
 * Tests resource duplication, the cache that finds living resources by path, and loading through
 * format loaders, all against a live engine runtime. Two small resource classes supply properties
 * with differing duplication rules, and a fake loader builds its resources in memory, so no test
 * depends on a file on disk. The base fixture starts the runtime and registers the resource
 * classes before a test creates instances; the derived fixture also plugs the fake loader in and
 * takes it out again. Failures are checked by comparing the error texts logged by the runtime, so
 * the log has to be empty or cleared before the step under test.
 */
#include "core/object/class_db_access.h"
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/resource_format_loader.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace godot;

namespace {

// Sub-resource with one bound property. Binding grip is what lets a duplicated part carry the
// number over, and the tests use values other than the default 1 so that a fresh, uncopied part
// would be noticed.
class Part : public Resource {
    GDCLASS(Part, Resource)

public:
    int grip = 1;
    void set_grip(int p_grip) { grip = p_grip; }
    int get_grip() const { return grip; }

protected:
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("set_grip", "grip"), &Part::set_grip);
        ClassDB::bind_method(D_METHOD("get_grip"), &Part::get_grip);
        ADD_PROPERTY(PropertyInfo(Variant::INT, "grip"), "set_grip", "get_grip");
    }
};

// One stored value, three sub-resources with different duplication rules, an array and a plain member.
class Tuning : public Resource {
    GDCLASS(Tuning, Resource)

public:
    double top_speed = 10.0;
    Ref<Part> tyre;
    Ref<Part> engine_part;
    Ref<Part> badge;
    // An Array is a handle to shared storage, so plain assignment in the setter and getter does
    // not copy the elements.
    Array gears;
    int cache_hits = 0; // not a property: never copied

    void set_top_speed(double p_speed) { top_speed = p_speed; }
    double get_top_speed() const { return top_speed; }
    void set_tyre(const Ref<Part> &p_part) { tyre = p_part; }
    Ref<Part> get_tyre() const { return tyre; }
    void set_engine_part(const Ref<Part> &p_part) { engine_part = p_part; }
    Ref<Part> get_engine_part() const { return engine_part; }
    void set_badge(const Ref<Part> &p_part) { badge = p_part; }
    Ref<Part> get_badge() const { return badge; }
    void set_gears(const Array &p_gears) { gears = p_gears; }
    Array get_gears() const { return gears; }

protected:
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("set_top_speed", "speed"), &Tuning::set_top_speed);
        ClassDB::bind_method(D_METHOD("get_top_speed"), &Tuning::get_top_speed);
        ClassDB::bind_method(D_METHOD("set_tyre", "part"), &Tuning::set_tyre);
        ClassDB::bind_method(D_METHOD("get_tyre"), &Tuning::get_tyre);
        ClassDB::bind_method(D_METHOD("set_engine_part", "part"), &Tuning::set_engine_part);
        ClassDB::bind_method(D_METHOD("get_engine_part"), &Tuning::get_engine_part);
        ClassDB::bind_method(D_METHOD("set_badge", "part"), &Tuning::set_badge);
        ClassDB::bind_method(D_METHOD("get_badge"), &Tuning::get_badge);
        ClassDB::bind_method(D_METHOD("set_gears", "gears"), &Tuning::set_gears);
        ClassDB::bind_method(D_METHOD("get_gears"), &Tuning::get_gears);
        ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "top_speed"), "set_top_speed", "get_top_speed");
        ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "tyre", PROPERTY_HINT_RESOURCE_TYPE, "Part"), "set_tyre",
                     "get_tyre");
        // PROPERTY_USAGE_DEFAULT keeps the property stored, so duplicate() still visits it; the
        // extra flag then forces a new part even when sub-resources were not requested.
        ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "engine_part", PROPERTY_HINT_RESOURCE_TYPE, "Part",
                                  PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_ALWAYS_DUPLICATE),
                     "set_engine_part", "get_engine_part");
        // The opposite rule: the copy receives the same part as the original, even from
        // duplicate(true).
        ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "badge", PROPERTY_HINT_RESOURCE_TYPE, "Part",
                                  PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NEVER_DUPLICATE),
                     "set_badge", "get_badge");
        ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "gears"), "set_gears", "get_gears");
    }
};

// Serves "res://*.tuning" files that exist when their name starts with "res://known".
class TuningLoader : public ResourceFormatLoader {
    GDCLASS(TuningLoader, ResourceFormatLoader)

public:
    // Mutable because _load is const. Tests compare this count to tell a real read from a cache
    // hit.
    mutable int loads = 0;
    // Stamped on the resources this loader creates, so a test with two loaders can tell which one
    // answered.
    double top_speed = 42.0;

    bool _recognize_path(const String &p_path, const StringName &) const override {
        return p_path.ends_with(".tuning");
    }
    // Asks whether Tuning is p_type or derives from it, so the hints "Tuning" and "Resource" pass
    // while "PackedScene" does not.
    bool _handles_type(const StringName &p_type) const override { return ClassDB::is_parent_class("Tuning", p_type); }
    bool _exists(const String &p_path) const override { return p_path.begins_with("res://known"); }
    Variant _load(const String &p_path, const String &, bool, int32_t) const override {
        // An empty Variant signals failure to the resource loader, which logs its own error.
        // Returning before the counter moves keeps failed attempts out of loads.
        if (!_exists(p_path)) {
            return Variant();
        }
        loads++;
        Ref<Tuning> tuning;
        tuning.instantiate();
        tuning->set_top_speed(top_speed);
        return tuning;
    }

protected:
    static void _bind_methods() {}
};

// The buffer from utf8() is a temporary; the returned std::string copies the bytes before it is
// destroyed. Plain strings also give readable output when an expectation fails.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

class ResourceTest : public ::testing::Test {
protected:
    // Declared before loader because members are initialised in declaration order: the runtime has
    // to be up when the singleton is fetched.
    engine::Runtime runtime;
    ResourceLoader *loader = ResourceLoader::get_singleton();

    void SetUp() override {
        runtime.set_echo(false);
        // The classes need to be registered before instances are made, since the property list and
        // get_class() rely on ClassDB.
        register_once<Part>();
        register_once<Tuning>();
    }
};

Ref<Part> make_part(int p_grip) {
    Ref<Part> part;
    part.instantiate();
    part->set_grip(p_grip);
    return part;
}

// Gives the properties values that differ from a new Tuning's, for example 55.5 against 10.0, so
// that a property left uncopied shows up. The three parts have grips 3, 4 and 5, which also
// exposes parts that get swapped.
Ref<Tuning> make_tuning() {
    Ref<Tuning> tuning;
    tuning.instantiate();
    tuning->set_top_speed(55.5);
    tuning->set_name("street");
    tuning->set_local_to_scene(true);
    tuning->set_tyre(make_part(3));
    tuning->set_engine_part(make_part(4));
    tuning->set_badge(make_part(5));
    Array gears;
    gears.push_back(1);
    gears.push_back(2);
    tuning->set_gears(gears);
    tuning->cache_hits = 7;
    // Setting the path enters the resource in the cache. Two results of this function alive
    // together would therefore compete for one path, and the second claim would be refused with an
    // error.
    tuning->set_path("res://tuning_under_test.cached");
    return tuning;
}

} // namespace

TEST_F(ResourceTest, PropertiesComeInTheEngineOrderWithTheirUsage) {
    struct Expected {
        const char *name;
        Variant::Type type;
        uint32_t usage;
    };
    // Order matters, as the comparison goes index by index. resource_path has editor usage without
    // the storage flag, which is why duplicate() leaves it out.
    const Expected expected[] = {
        {"resource_local_to_scene", Variant::BOOL, PROPERTY_USAGE_DEFAULT},
        {"resource_path", Variant::STRING, PROPERTY_USAGE_EDITOR},
        {"resource_name", Variant::STRING, PROPERTY_USAGE_DEFAULT},
    };
    const std::vector<PropertyInfo> properties = engine::ClassDBAccess::get_property_list("Resource");
    // Has to be an ASSERT: a longer property list would otherwise index past the end of expected.
    ASSERT_EQ(properties.size(), std::size(expected));
    for (size_t i = 0; i < properties.size(); i++) {
        EXPECT_EQ(properties[i].name, StringName(expected[i].name));
        EXPECT_EQ(properties[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(properties[i].usage, expected[i].usage) << expected[i].name;
    }
}

TEST_F(ResourceTest, DuplicateCopiesStoredPropertiesOnly) {
    const Ref<Tuning> original = make_tuning();
    const Ref<Tuning> copy = original->duplicate();

    ASSERT_TRUE(copy.is_valid());
    EXPECT_NE(copy, original);
    EXPECT_EQ(text(copy->get_class()), "Tuning");
    EXPECT_EQ(copy->get_top_speed(), 55.5);
    EXPECT_EQ(text(copy->get_name()), "street");
    EXPECT_TRUE(copy->is_local_to_scene());
    // The original holds 7; the copy is a new instance, so the unbound member keeps its initial 0.
    EXPECT_EQ(copy->cache_hits, 0);
    // The path is not stored: copying it would clash with the original's.
    EXPECT_TRUE(copy->get_path().is_empty());
    EXPECT_EQ(text(original->get_path()), "res://tuning_under_test.cached");
    EXPECT_TRUE(error_texts(runtime).empty());

    ASSERT_EQ(copy->get_gears().size(), 2);
    // get_gears() returns a handle onto the copy's own storage, so this push does change the copy.
    // The original staying at 2 elements proves that duplicate() made a separate array, even
    // without asking for sub-resources.
    copy->get_gears().push_back(3);
    EXPECT_EQ(original->get_gears().size(), 2);
}

TEST_F(ResourceTest, DuplicateSharesOrCopiesSubResourcesByRequestAndUsage) {
    struct Case {
        bool subresources;
        // Pointer to the getter, so one loop can check three different properties.
        Ref<Part> (Tuning::*part)() const;
        const char *property;
        bool shared;
    };
    const Case cases[] = {
        {false, &Tuning::get_tyre, "tyre", true},
        {true, &Tuning::get_tyre, "tyre", false},
        {false, &Tuning::get_engine_part, "engine_part (always duplicate)", false},
        {true, &Tuning::get_engine_part, "engine_part (always duplicate)", false},
        {false, &Tuning::get_badge, "badge (never duplicate)", true},
        {true, &Tuning::get_badge, "badge (never duplicate)", true},
    };
    const Ref<Tuning> original = make_tuning();
    for (const Case &c : cases) {
        const Ref<Tuning> copy = original->duplicate(c.subresources);
        const Ref<Part> copied = (copy.ptr()->*c.part)();
        const Ref<Part> source = (original.ptr()->*c.part)();
        ASSERT_TRUE(copied.is_valid()) << c.property;
        // Comparing two Refs compares object identity, so equality means the part is shared, not
        // merely that it has the same content.
        EXPECT_EQ(copied == source, c.shared) << c.property << " subresources=" << c.subresources;
        // Holds in both situations: a shared part trivially, and a duplicated one because its grip
        // was copied, such as 4 for engine_part.
        EXPECT_EQ(copied->get_grip(), source->get_grip()) << c.property;
    }
}

TEST_F(ResourceTest, CacheHoldsLivingResourcesByPathOnly) {
    const String path = "res://cache/car.cached";
    {
        const Ref<Tuning> tuning = make_tuning();
        // A second set_path moves the cache entry: the new path is found and the one given by
        // make_tuning() is released.
        tuning->set_path(path);
        EXPECT_TRUE(loader->has_cached(path));
        // No loader of these tests handles ".cached", so a result can come from the cache alone.
        // The hint "Resource" matches too, because Tuning derives from it.
        EXPECT_EQ(loader->load(path), tuning);
        EXPECT_EQ(loader->load(path, "Resource"), tuning);
        EXPECT_FALSE(loader->has_cached("res://tuning_under_test.cached"));
    }
    // The scope dropped the last reference. The cache does not keep a resource alive, so its entry
    // went with it.
    EXPECT_FALSE(loader->has_cached(path));
    EXPECT_TRUE(loader->load(path).is_null());
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"Resource file not found: res://cache/car.cached (expected type: )"});
}

TEST_F(ResourceTest, AClaimedPathIsRefusedUnlessTakenOver) {
    const String path = "res://cache/shared.cached";
    const Ref<Part> first = make_part(1);
    const Ref<Part> second = make_part(2);
    first->set_path(path);
    second->set_path("res://cache/second.cached");

    // The path belongs to a living resource, so this call logs an error and changes nothing:
    // second keeps its old path and first stays cached.
    second->set_path(path);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Another resource is loaded from path "
                                                             "'res://cache/shared.cached' (possible cyclic "
                                                             "resource inclusion)."});
    EXPECT_EQ(text(second->get_path()), "res://cache/second.cached");
    EXPECT_EQ(loader->load(path), first);

    // Taking over succeeds where set_path was refused. It clears the path of first, moves the
    // entry to second and gives up the path second had before.
    second->take_over_path(path);
    EXPECT_EQ(text(second->get_path()), "res://cache/shared.cached");
    EXPECT_TRUE(first->get_path().is_empty());
    EXPECT_EQ(loader->load(path), second);
    EXPECT_FALSE(loader->has_cached("res://cache/second.cached"));
}

TEST_F(ResourceTest, LoadReportsWhatItCannotFindOrMatch) {
    // Kept in a local for the whole test: the last case needs a living cached Part to run into the
    // wrong type hint.
    const Ref<Part> part = make_part(1);
    part->set_path("res://cache/part.cached");
    struct Case {
        const char *path;
        const char *type_hint;
        const char *error;
    };
    const Case cases[] = {
        {"res://nowhere/car.missing", "", "Resource file not found: res://nowhere/car.missing (expected type: )"},
        {"res://nowhere/level.missing", "PackedScene",
         "Resource file not found: res://nowhere/level.missing (expected type: PackedScene)"},
        {"res://cache/part.cached", "Tuning",
         "Resource 'res://cache/part.cached' is of type 'Part', not the expected type 'Tuning'."},
    };
    for (const Case &c : cases) {
        // Each case expects exactly one error, so the one from the case before has to go first.
        runtime.clear_log();
        EXPECT_TRUE(loader->load(c.path, c.type_hint).is_null()) << c.path;
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>{c.error}) << c.path;
    }
}

class FormatLoaderTest : public ResourceTest {
protected:
    Ref<TuningLoader> tuning_loader;

    void SetUp() override {
        // The base step comes first because it registers Tuning, which the loader instantiates.
        ResourceTest::SetUp();
        tuning_loader.instantiate();
        loader->add_resource_format_loader(tuning_loader);
    }
    // Runs before the fixture's members are destroyed, so the runtime behind the loader singleton
    // is still there.
    void TearDown() override { loader->remove_resource_format_loader(tuning_loader); }
};

TEST_F(FormatLoaderTest, ALoadedResourceGetsItsPathAndIsReused) {
    const String path = "res://known/car.tuning";
    const Ref<Resource> loaded = loader->load(path);
    ASSERT_TRUE(loaded.is_valid());
    EXPECT_EQ(text(loaded->get_class()), "Tuning");
    EXPECT_EQ(text(loaded->get_path()), "res://known/car.tuning");
    EXPECT_TRUE(loader->has_cached(path));
    EXPECT_EQ(loader->load(path, "Tuning"), loaded);
    // Two loads but one read: the second was answered from the cache, and its type hint did not
    // prevent that.
    EXPECT_EQ(tuning_loader->loads, 1);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(FormatLoaderTest, CacheModesDecideWhatIsReadAndWhatIsCached) {
    struct Case {
        ResourceLoader::CacheMode mode;
        bool returns_cached;
        bool replaces_cached;
    };
    const Case cases[] = {
        {ResourceLoader::CACHE_MODE_REUSE, true, false},        {ResourceLoader::CACHE_MODE_IGNORE, false, false},
        {ResourceLoader::CACHE_MODE_IGNORE_DEEP, false, false}, {ResourceLoader::CACHE_MODE_REPLACE, false, true},
        {ResourceLoader::CACHE_MODE_REPLACE_DEEP, false, true},
    };
    const String path = "res://known/modes.tuning";
    for (const Case &c : cases) {
        // Fills the cache anew on each pass. The references of the previous pass are gone by then,
        // so no entry is left over from another mode.
        const Ref<Resource> cached = loader->load(path);
        // Taken after the filling load, so the later difference counts the load in the tested mode
        // alone.
        const int loads_before = tuning_loader->loads;
        Ref<Resource> loaded = loader->load(path, "", c.mode);

        ASSERT_TRUE(loaded.is_valid()) << c.mode;
        EXPECT_EQ(loaded == cached, c.returns_cached) << c.mode;
        EXPECT_EQ(tuning_loader->loads - loads_before, c.returns_cached ? 0 : 1) << c.mode;
        EXPECT_EQ(text(loaded->get_path()), "res://known/modes.tuning") << c.mode;
        // A plain load reveals who holds the entry now: the new resource after a replacing mode,
        // the earlier one otherwise.
        EXPECT_EQ(loader->load(path), c.replaces_cached ? loaded : cached) << c.mode;
        EXPECT_EQ(cached->get_path().is_empty(), c.replaces_cached) << c.mode;
        // Freeing a resource that does not hold the entry leaves the entry alone.
        loaded.unref();
        // After a replacing mode, loaded was the holder and its last reference has just gone, so
        // the entry disappears. In the other modes cached still holds it.
        EXPECT_EQ(loader->has_cached(path), !c.replaces_cached) << c.mode;
    }
}

TEST_F(FormatLoaderTest, LoadersAreAskedInOrderForPathsTheyRecognise) {
    Ref<TuningLoader> front_loader;
    front_loader.instantiate();
    front_loader->top_speed = 99.0;
    // The true argument puts this loader ahead of the fixture's one, although it was added later.
    loader->add_resource_format_loader(front_loader, true);

    const Ref<Tuning> loaded = loader->load("res://known/order.tuning", "", ResourceLoader::CACHE_MODE_IGNORE);
    // Removed before the ASSERT, which leaves the function on failure and would otherwise keep the
    // extra loader registered.
    loader->remove_resource_format_loader(front_loader);
    ASSERT_TRUE(loaded.is_valid());
    EXPECT_EQ(loaded->get_top_speed(), 99.0);
    EXPECT_EQ(tuning_loader->loads, 0);

    struct Case {
        const char *path;
        const char *type_hint;
        bool exists;
    };
    const Case cases[] = {
        {"res://known/a.tuning", "", true},
        {"res://known/a.tuning", "Resource", true},
        {"res://known/a.tuning", "PackedScene", false},
        {"res://unknown/a.tuning", "", false},
        {"res://known/a.tres", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(loader->exists(c.path, c.type_hint), c.exists) << c.path << " as " << c.type_hint;
    }
}

TEST_F(FormatLoaderTest, AFileTheLoaderCannotReadIsReported) {
    // The suffix is recognised but _load returns nothing, which gives a different message from the
    // "file not found" logged when no loader takes the path.
    EXPECT_TRUE(loader->load("res://unknown/car.tuning").is_null());
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"Failed loading resource: res://unknown/car.tuning. Make sure resources have "
                                       "been imported by opening the project in the editor at least once."});
}
