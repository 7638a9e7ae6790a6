// Extension loading: the entry function and the binding's version check, initialisation levels
// in rising order, termination in falling order (latest extension first), and the errors of a
// library that cannot be loaded.

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/godot.hpp>

#include <engine/runtime.hpp>

#include "main/extension_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// Exists only to be registered: whether the class database knows it tells the tests if extension 0
// is loaded.
class ExtensionProbe : public Object {
    GDCLASS(ExtensionProbe, Object)

protected:
    static void _bind_methods() {}
};

// One call of an initializer or terminator. The comparison lets whole sequences be checked at
// once, including order and missing or repeated calls.
struct LevelEvent {
    int extension;
    bool initializing;
    ModuleInitializationLevel level;
    bool operator==(const LevelEvent &p_other) const {
        return extension == p_other.extension && initializing == p_other.initializing && level == p_other.level;
    }
};

// Global because the level callbacks are plain functions with no place for a context pointer. The
// template number in each callback tells the extensions apart.
std::vector<LevelEvent> level_events;

// Extension 0 registers its class at the scene level only, as game extensions do.
template <int Extension> void initialize_probe(ModuleInitializationLevel p_level) {
    level_events.push_back({Extension, true, p_level});
    // Extension 1 skips this, so both can be loaded into one runtime without registering the same
    // class twice.
    if (Extension == 0 && p_level == MODULE_INITIALIZATION_LEVEL_SCENE) {
        ClassDB::register_class<ExtensionProbe>();
    }
}

// Only records the level. The class is not unregistered here, so the tests that expect it to
// vanish rely on the unloading itself.
template <int Extension> void terminate_probe(ModuleInitializationLevel p_level) {
    level_events.push_back({Extension, false, p_level});
}

// Each number yields a distinct entry function with its own pair of callbacks, which lets one test
// binary act as several libraries.
template <int Extension>
GDExtensionBool probe_entry(GDExtensionInterfaceGetProcAddress p_get_proc_address, GDExtensionClassLibraryPtr p_library,
                            GDExtensionInitialization *r_initialization) {
    GDExtensionBinding::InitObject init_object(p_get_proc_address, p_library, r_initialization);
    init_object.register_initializer(&initialize_probe<Extension>);
    init_object.register_terminator(&terminate_probe<Extension>);
    // The minimum level does not hold back the lower ones: the tests still expect calls for the
    // core and servers levels before the scene level.
    init_object.set_minimum_library_initialization_level(MODULE_INITIALIZATION_LEVEL_SCENE);
    return init_object.init();
}

// Builds the expected events in the order given, so a falling order must be written out that way
// by the caller: levels(1, false, {SCENE, CORE}) is two termination events, scene first.
std::vector<LevelEvent> levels(int p_extension, bool p_initializing, std::vector<ModuleInitializationLevel> p_levels) {
    std::vector<LevelEvent> events;
    for (ModuleInitializationLevel level : p_levels) {
        events.push_back({p_extension, p_initializing, level});
    }
    return events;
}

// The first list is taken by value, so extending it leaves the caller's list unchanged.
std::vector<LevelEvent> concat(std::vector<LevelEvent> p_first, const std::vector<LevelEvent> &p_second) {
    p_first.insert(p_first.end(), p_second.begin(), p_second.end());
    return p_first;
}

constexpr ModuleInitializationLevel CORE = MODULE_INITIALIZATION_LEVEL_CORE;
constexpr ModuleInitializationLevel SERVERS = MODULE_INITIALIZATION_LEVEL_SERVERS;
constexpr ModuleInitializationLevel SCENE = MODULE_INITIALIZATION_LEVEL_SCENE;
constexpr ModuleInitializationLevel EDITOR = MODULE_INITIALIZATION_LEVEL_EDITOR;

// Engine stand-ins that an extension built for 4.2.1 must refuse or accept.
template <uint32_t Major, uint32_t Minor, uint32_t Patch> void report_version(GDExtensionGodotVersion *r_version) {
    r_version->major = Major;
    r_version->minor = Minor;
    r_version->patch = Patch;
    r_version->string = "test";
}

// Answers the version query and nothing else. The rows that load show that this one function is
// enough for the probe's entry to succeed.
template <uint32_t Major, uint32_t Minor, uint32_t Patch>
GDExtensionInterfaceFunctionPtr engine_of_version(const char *p_name) {
    return std::string(p_name) == "get_godot_version"
               ? reinterpret_cast<GDExtensionInterfaceFunctionPtr>(&report_version<Major, Minor, Patch>)
               : nullptr;
}

GDExtensionInterfaceFunctionPtr engine_without_interface(const char *) {
    return nullptr;
}

// Keeps the log order, which matters where a test expects one error to follow another.
std::vector<std::string> error_lines(const engine::Runtime &p_runtime) {
    std::vector<std::string> lines;
    for (const engine::LogLine &line : p_runtime.log()) {
        if (line.kind == engine::LogLine::Kind::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

class ExtensionTest : public ::testing::Test {
protected:
    // The event list outlives each test, so leftovers would break the exact comparisons.
    void SetUp() override { level_events.clear(); }
};

} // namespace

TEST_F(ExtensionTest, LevelsRiseOnLoadAndFallWhenTheRuntimeEnds) {
    {
        engine::Runtime runtime;
        ASSERT_TRUE(runtime.load_extension(&probe_entry<0>));
        EXPECT_TRUE(ClassDB::class_exists("ExtensionProbe"));
        EXPECT_EQ(level_events, levels(0, true, {CORE, SERVERS, SCENE}));
        Object *probe = ClassDB::instantiate("ExtensionProbe");
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->get_class(), String("ExtensionProbe"));
        // A plain Object is not reference counted, so it is freed by hand, while its class is
        // still registered.
        memdelete(probe);
    }
    EXPECT_FALSE(ClassDB::class_exists("ExtensionProbe"));
    EXPECT_EQ(level_events, concat(levels(0, true, {CORE, SERVERS, SCENE}), levels(0, false, {SCENE, SERVERS, CORE})));

    // A later runtime loads it afresh, with the editor level when it plays the editor.
    level_events.clear();
    engine::RuntimeOptions options;
    // Adds the editor level as a fourth step. The first runtime, with default options, stopped at
    // the scene level.
    options.editor_hint = true;
    engine::Runtime runtime(options);
    ASSERT_TRUE(runtime.load_extension(&probe_entry<0>));
    EXPECT_TRUE(ClassDB::class_exists("ExtensionProbe"));
    EXPECT_EQ(level_events, levels(0, true, {CORE, SERVERS, SCENE, EDITOR}));
}

TEST_F(ExtensionTest, LatestExtensionUnloadsFirst) {
    {
        engine::Runtime runtime;
        ASSERT_TRUE(runtime.load_extension(&probe_entry<0>));
        ASSERT_TRUE(runtime.load_extension(&probe_entry<1>));
        // Drops the loading events, so only what the runtime's destructor triggers is left to
        // compare.
        level_events.clear();
    }
    EXPECT_EQ(level_events, concat(levels(1, false, {SCENE, SERVERS, CORE}), levels(0, false, {SCENE, SERVERS, CORE})));
}

TEST_F(ExtensionTest, BindingChecksTheEngineVersion) {
    struct Case {
        GDExtensionInterfaceGetProcAddress engine_lookup;
        bool loads;
        std::string error;
    };
    // The versions compare down to the patch number: 4.2.0 is refused, 4.2.1 is the first accepted
    // and 4.3.0 passes on its minor number. An engine at 4.0 is refused with a different message,
    // which leaves out the patch.
    const Case cases[] = {
        {&engine_of_version<4, 1, 3>, false,
         "Cannot load a GDExtension built for Godot 4.2.1 using an older version of Godot (4.1.3)."},
        {&engine_of_version<4, 2, 0>, false,
         "Cannot load a GDExtension built for Godot 4.2.1 using an older version of Godot (4.2.0)."},
        {&engine_of_version<4, 0, 2>, false, "Cannot load a GDExtension built for Godot 4.1+ in Godot 4.0."},
        {&engine_without_interface, false, "Unable to load GDExtension interface function get_godot_version()"},
        {&engine_of_version<4, 2, 1>, true, ""},
        {&engine_of_version<4, 3, 0>, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        level_events.clear();
        engine::Runtime runtime;
        runtime.set_echo(false);
        {
            // Its own scope ends the loader before the runtime. The check after the scope
            // therefore shows that the loader's end removes the class, with the runtime still
            // alive.
            engine::ExtensionLoader loader;
            EXPECT_EQ(loader.load_entry(&probe_entry<0>, false, c.engine_lookup), c.loads);
            EXPECT_EQ(ClassDB::class_exists("ExtensionProbe"), c.loads);
            if (c.loads) {
                EXPECT_TRUE(error_lines(runtime).empty());
            } else {
                // A refused version must stop the load before any initializer has run.
                EXPECT_TRUE(level_events.empty());
                // Two errors in a fixed order: the reason for the refusal first, then the general
                // failure that follows when the entry function returns false.
                EXPECT_EQ(
                    error_lines(runtime),
                    std::vector<std::string>({c.error, "GDExtension initialization function returned an error."}));
            }
        }
        EXPECT_FALSE(ClassDB::class_exists("ExtensionProbe"));
    }
}

TEST_F(ExtensionTest, BindingRefusesMissingEngineInputs) {
    engine::Runtime runtime;
    runtime.set_echo(false);
    // Zeroed so that the null check at the end can tell whether a refused call wrote to the
    // record.
    GDExtensionInitialization record{};
    EXPECT_FALSE(GDExtensionBinding::init(nullptr, nullptr, &record));
    // Here the lookup is valid but the library and the record are null. Each of the two calls must
    // log exactly one error, which gives the count of 2.
    EXPECT_FALSE(GDExtensionBinding::init(&engine::ExtensionLoader::get_proc_address, nullptr, nullptr));
    EXPECT_EQ(error_lines(runtime).size(), 2u);
    EXPECT_EQ(record.initialize, nullptr);
}

TEST_F(ExtensionTest, UnloadableLibrariesReportOneErrorAndLeaveNothingLoaded) {
    struct Case {
        std::string path;
        std::string symbol;
        std::string error_start;
    };
    // The first row fails while opening the file, the second only at the symbol lookup, after the
    // library has been opened.
    const Case cases[] = {
        {"/nonexistent/librovanel.so", "rovanel_library_init",
         "Can't open dynamic library: /nonexistent/librovanel.so. Error: "},
        // A real library without the entry point.
        {"libm.so.6", "rovanel_library_init",
         "GDExtension entry point 'rovanel_library_init' not found in library libm.so.6."},
    };
    for (const Case &c : cases) {
        engine::Runtime runtime;
        runtime.set_echo(false);
        EXPECT_FALSE(runtime.load_extension(c.path, c.symbol));
        const std::vector<std::string> errors = error_lines(runtime);
        // Counts lines of every kind, so a stray warning or message fails the test as well. The
        // check on the error count then makes reading errors[0] valid.
        ASSERT_EQ(runtime.log().size(), 1u) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        // A search from the back limited to position 0 matches only at the start. Only the
        // beginning is compared because the system's own error text follows it in the first row.
        EXPECT_EQ(errors[0].rfind(c.error_start, 0), 0u) << errors[0];
    }
}
