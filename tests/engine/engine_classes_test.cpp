/*
 * Checks the classes and properties that the engine's tables describe: that they are registered,
 * read their defaults, take values of their type and refuse others with a message naming file and
 * line. Values go in through PropertyAssigner and are read back through the object, while expected
 * values are parsed from text in the same syntax that scene files use. Within a test the runtime's
 * log keeps growing, so its comparisons cover what has been logged since the runtime was made. The
 * later tests load whole project files and copy objects, to show that stored values survive both.
 */
#include "core/io/text_tokenizer.h"
#include "core/io/variant_parser.h"
#include "core/object/class_db_access.h"
#include "core/object/engine_api.h"
#include "core/object/property_assigner.h"
#include "support/log_matchers.h"
#include "support/project_options.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/script.hpp>
#include <godot_cpp/classes/standard_material3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;
using engine::ClassDBAccess;
using engine::EngineApi;
using engine::PropertyAssigner;

namespace {

// The copy into std::string is made before the temporary UTF-8 buffer goes away, so the result can
// be kept.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// As the engine compares what an object property reads: a null object is null.
bool same(const Variant &p_a, const Variant &p_b) {
    // A typed property can read as an OBJECT variant holding no object, while the text null parses
    // to NIL. Both count as null here, which lets one table entry describe either form.
    const auto is_null = [](const Variant &p_value) {
        return p_value.get_type() == Variant::NIL ||
               (p_value.get_type() == Variant::OBJECT && p_value.operator Object *() == nullptr);
    };
    return (is_null(p_a) && is_null(p_b)) || p_a == p_b;
}

// Turns a table entry such as Vector3(2, 2, 1) into a Variant; a string therefore needs its own
// quotes inside the C++ literal. A text that does not parse fails the test without stopping it,
// and the value is returned as the parser left it.
Variant value_of(const char *p_text) {
    const String text = String::utf8(p_text);
    engine::TextTokenizer tokenizer(text);
    engine::VariantParser parser(tokenizer, "res://case.tres");
    Variant value;
    EXPECT_TRUE(parser.parse(value)) << p_text;
    return value;
}

// An object of the class, freed with the holder when it is no reference-counted one.
class Made {
public:
    // The Variant holds a reference to a reference-counted object and releases it with the holder.
    // A node has no such count, so the destructor deletes it by hand.
    explicit Made(const char *p_class) : held(ClassDB::instantiate(p_class)) {}
    ~Made() {
        if (Node *node = Object::cast_to<Node>(object())) {
            memdelete(node);
        }
    }
    // Two holders of one node would each delete it, so copying is ruled out.
    Made(const Made &) = delete;
    Made &operator=(const Made &) = delete;
    Object *object() const { return held; }

private:
    Variant held;
};

class EngineClassesTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    // Only the presence of ECHO in the environment counts, not its value: ECHO=0 turns the echo on
    // as well.
    EngineClassesTest() { runtime.set_echo(getenv("ECHO") != nullptr); }
};

// One property per class family: what it reads before it is set, a value it takes, and one it refuses.
struct PropertyCase {
    // Must be a class that can be instantiated, since each row makes an object of it.
    const char *class_name;
    const char *property;
    // For names matched by a pattern, such as bones/0/rest, this is null: nothing is stored under
    // the name until it is set.
    const char *default_text;
    const char *value_text;
    // Refused either for its type or for being outside the property's enum: shading_mode takes the
    // integer 0 but not the integer 7.
    const char *wrong_text;
};

// Where the value to set equals the default, as with null for albedo_texture, the row shows that
// the value is accepted but not that it changes anything. A new row needs a wrong value that
// really is refused, since the test expects exactly one error per row.
const PropertyCase PROPERTY_CASES[] = {
    // Materials: the modelled BaseMaterial3D gets the rest of its properties stored.
    {"StandardMaterial3D", "emission_enabled", "false", "true", "\"yes\""},
    {"StandardMaterial3D", "shading_mode", "1", "0", "7"},
    {"StandardMaterial3D", "uv1_scale", "Vector3(1, 1, 1)", "Vector3(2, 2, 1)", "2.0"},
    {"StandardMaterial3D", "albedo_texture", "null", "null", "5"},
    {"ORMMaterial3D", "texture_filter", "3", "1", "Color(1, 0, 0, 1)"},
    {"CanvasItemMaterial", "blend_mode", "0", "1", "9"},
    {"FogMaterial", "density", "1.0", "0.5", "\"thick\""},
    {"ProceduralSkyMaterial", "sky_top_color", "Color(0.35, 0.46, 0.71, 1)", "Color(0, 0, 1, 1)", "1"},
    {"PhysicalSkyMaterial", "turbidity", "10.0", "4.0", "Vector2(1, 1)"},
    {"ParticleProcessMaterial", "gravity", "Vector3(0, -9.8, 0)", "Vector3(0, -1, 0)", "-9.8"},
    // Lights, the environment and what renders in 3D.
    {"OmniLight3D", "omni_range", "5.0", "12.5", "\"far\""},
    {"DirectionalLight3D", "directional_shadow_mode", "2", "0", "3"},
    {"SpotLight3D", "spot_angle", "45.0", "30.0", "\"wide\""},
    {"Environment", "ssr_enabled", "false", "true", "\"on\""},
    {"Sky", "radiance_size", "3", "2", "8"},
    {"WorldEnvironment", "environment", "null", "null", "\"env\""},
    {"CameraAttributesPractical", "dof_blur_far_enabled", "false", "true", "[]"},
    {"Decal", "size", "Vector3(2, 2, 2)", "Vector3(1, 1, 1)", "2"},
    {"FogVolume", "size", "Vector3(2, 2, 2)", "Vector3(4, 1, 4)", "Vector2(4, 4)"},
    {"ReflectionProbe", "size", "Vector3(20, 20, 20)", "Vector3(5, 5, 5)", "\"big\""},
    {"VoxelGI", "size", "Vector3(20, 20, 20)", "Vector3(8, 8, 8)", "8"},
    {"LightmapGI", "quality", "1", "3", "4"},
    {"GPUParticles3D", "amount", "8", "64", "\"many\""},
    {"CPUParticles3D", "amount", "8", "16", "Vector3(0, 0, 0)"},
    {"MeshInstance3D", "skeleton", "NodePath(\"..\")", "NodePath(\"\")", "1"},
    {"Skeleton3D", "motion_scale", "1.0", "2.0", "\"two\""},
    {"BoneAttachment3D", "bone_name", "\"\"", "\"hand\"", "Vector3(0, 0, 0)"},
    {"OccluderInstance3D", "occluder", "null", "null", "1"},
    {"BoxOccluder3D", "size", "Vector3(1, 1, 1)", "Vector3(2, 1, 2)", "1"},
    {"TubeTrailMesh", "radius", "0.5", "0.25", "\"thin\""},
    {"RibbonTrailMesh", "size", "1.0", "2.0", "[]"},
    // Audio.
    {"AudioStreamPlayer3D", "unit_size", "10.0", "3.0", "\"loud\""},
    {"AudioStreamPlayer", "volume_db", "0.0", "-6.0", "\"quiet\""},
    {"AudioStreamRandomizer", "random_pitch", "1.0", "1.1", "Color(1, 1, 1, 1)"},
    // Textures, gradients and noise.
    {"Gradient", "offsets", "PackedFloat32Array(0, 1)", "PackedFloat32Array(0, 0.5, 1)", "0.5"},
    {"GradientTexture2D", "fill", "0", "1", "5"},
    {"FastNoiseLite", "frequency", "0.01", "0.05", "\"high\""},
    {"NoiseTexture2D", "width", "512", "256", "\"wide\""},
    {"AtlasTexture", "region", "Rect2(0, 0, 0, 0)", "Rect2(0, 0, 16, 16)", "Vector2(16, 16)"},
    {"CurveTexture", "width", "2048", "256", "\"wide\""},
    {"ViewportTexture", "viewport_path", "NodePath(\"\")", "NodePath(\"SubViewport\")", "3"},
    // Themes, styles, fonts and labels.
    {"StyleBoxFlat", "border_blend", "false", "true", "\"soft\""},
    {"StyleBoxTexture", "texture_margin_left", "0.0", "4.0", "\"wide\""},
    {"StyleBoxEmpty", "content_margin_top", "-1.0", "8.0", "Vector2(8, 8)"},
    {"LabelSettings", "font_size", "16", "24", "\"big\""},
    {"SystemFont", "font_names", "PackedStringArray()", "PackedStringArray(\"Sans\")", "\"Sans\""},
    {"FontVariation", "variation_embolden", "0.0", "0.5", "\"bold\""},
    {"Shortcut", "events", "[]", "[]", "1"},
    // GUI controls: the modelled Control and Label get their layout and alignments stored.
    {"Control", "size_flags_horizontal", "1", "3", "\"fill\""},
    {"Label", "horizontal_alignment", "0", "1", "4"},
    {"ProgressBar", "show_percentage", "true", "false", "\"no\""},
    {"LineEdit", "text", "\"\"", "\"name\"", "5"},
    // Animation trees.
    {"AnimationTree", "tree_root", "null", "null", "\"root\""},
    {"AnimationNodeAnimation", "animation", "&\"\"", "&\"run\"", "1"},
    {"AnimationNodeStateMachine", "state_machine_type", "0", "1", "\"grouped\""},
    // Names the engine's classes take through _set, by pattern.
    {"Control", "theme_override_colors/font_color", "null", "Color(1, 0, 0, 1)", "\"red\""},
    {"Control", "theme_override_constants/separation", "null", "4", "\"4\""},
    {"Theme", "Button/colors/font_color", "null", "Color(1, 1, 1, 1)", "1"},
    {"Skeleton3D", "bones/0/rest", "null", "Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0)", "1"},
    {"AudioBusLayout", "bus/1/effect/0/enabled", "null", "true", "\"on\""},
    {"AudioStreamRandomizer", "stream_0/weight", "null", "1.0", "\"heavy\""},
    {"AnimationNodeStateMachine", "states/Idle/position", "null", "Vector2(100, 50)", "100"},
    {"AnimationNodeBlendTree", "nodes/output/position", "null", "Vector2(300, 0)", "\"right\""},
};

// The wrong value is tried before the right one. The property then still has its default, and
// reading it again shows that the refusal left it untouched.
TEST_F(EngineClassesTest, InertAndStoredPropertiesReadTheirDefaultsTakeTheirTypeAndRefuseOthers) {
    // A running total over the rows, because the log is not emptied between them.
    int errors = 0;
    for (const PropertyCase &test : PROPERTY_CASES) {
        SCOPED_TRACE(std::string(test.class_name) + "." + test.property);
        const Made made(test.class_name);
        Object *object = made.object();
        ASSERT_NE(object, nullptr);
        // Guards against getting an object of a parent class instead of the one asked for.
        EXPECT_EQ(text(object->get_class()), test.class_name);
        const StringName property(test.property);
        EXPECT_TRUE(same(object->get(property), value_of(test.default_text)));

        const Variant wrong = value_of(test.wrong_text);
        EXPECT_FALSE(PropertyAssigner::assign_reporting(*object, property, wrong, "res://case.tres", 3));
        const std::vector<std::string> logged = error_texts(runtime);
        // Fatal on purpose: logged.back() below needs an entry, and once the total is off by one
        // the count would fail for each later row too.
        ASSERT_EQ(int(logged.size()), ++errors);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // that the message begins with this prefix. What follows "takes" differs by property;
        // AWrongValueSaysWhatThePropertyTakes checks that wording in full.
        EXPECT_EQ(logged.back().rfind("res://case.tres:3: Property '" + std::string(test.property) + "' of " +
                                          test.class_name + " takes ",
                                      0),
                  0u)
            << logged.back();
        EXPECT_TRUE(same(object->get(property), value_of(test.default_text)));

        const Variant value = value_of(test.value_text);
        EXPECT_TRUE(PropertyAssigner::assign_reporting(*object, property, value, "res://case.tres", 4));
        EXPECT_TRUE(same(object->get(property), value));
    }
    // An unknown property name is reported as a warning, so an empty list also confirms that each
    // name in the table was recognised.
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>());
}

TEST_F(EngineClassesTest, AMisspeltNameIsWarnedAboutOncePerClass) {
    const Made light("OmniLight3D");
    const Made material("StandardMaterial3D");
    // The second round repeats both assignments. They must return false again, yet the log below
    // holds one warning per class with the place where the name was met.
    for (int i = 0; i < 2; i++) {
        EXPECT_FALSE(PropertyAssigner::assign_reporting(*light.object(), "omni_rnage", 3.0, "res://level.tscn", 7));
        // A null value makes no difference: the name is looked up first, and an unknown one is
        // skipped whatever it was to be given.
        EXPECT_FALSE(PropertyAssigner::assign_reporting(*material.object(), "albedo_textrue", Variant(),
                                                        "res://level.tscn", 12));
    }
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning),
              (std::vector<std::string>{
                  "res://level.tscn:7: Class 'OmniLight3D' has no property 'omni_rnage'; it is skipped.",
                  "res://level.tscn:12: Class 'StandardMaterial3D' has no property 'albedo_textrue'; it is skipped."}));
    // The skipped value is not kept under the wrong name either, so reading it gives null.
    EXPECT_EQ(light.object()->get("omni_rnage"), Variant());
}

// A type, an enum value or a class it does not take names what it takes.
TEST_F(EngineClassesTest, AWrongValueSaysWhatThePropertyTakes) {
    const Made material("StandardMaterial3D");
    const Made environment("WorldEnvironment");
    // A valid resource of the wrong class, so that the refusal rests on the class the property
    // takes and not on the value being no object.
    const Ref<StandardMaterial3D> other = memnew(StandardMaterial3D);
    PropertyAssigner::assign_reporting(*material.object(), "emission_enabled", "yes", "res://m.tres", 2);
    PropertyAssigner::assign_reporting(*material.object(), "cull_mode", int64_t(5), "res://m.tres", 3);
    PropertyAssigner::assign_reporting(*environment.object(), "environment", other, "res://m.tres", 4);
    // Each refusal has its own wording: a type mismatch names both types, an enum lists its names
    // with their numbers, and an object property names the class it wants and the class it got.
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "res://m.tres:2: Property 'emission_enabled' of StandardMaterial3D takes bool, not String; the "
                  "value is not applied.",
                  "res://m.tres:3: Property 'cull_mode' of StandardMaterial3D takes one of CULL_BACK:0,CULL_FRONT:1,"
                  "CULL_DISABLED:2, not 5; the value is not applied.",
                  "res://m.tres:4: Property 'environment' of WorldEnvironment takes Environment, not "
                  "StandardMaterial3D; the value is not applied."}));
}

TEST_F(EngineClassesTest, EveryTableClassIsRegisteredWithTheTablesParentAndEveryDefaultFitsItsProperty) {
    const EngineApi &api = EngineApi::get();
    for (const EngineApi::ClassRow &row : api.classes()) {
        SCOPED_TRACE(text(row.name));
        ASSERT_TRUE(ClassDB::class_exists(row.name));
        // A row without a parent name has nothing to compare, so only its registration is checked.
        if (!row.parent.is_empty()) {
            EXPECT_EQ(ClassDB::get_parent_class(row.name), row.parent);
        }
        // Checked in one direction only: an abstract row must not be instantiable, but a row that
        // is not abstract may still be refused by ClassDB without failing here.
        if (row.is_abstract) {
            EXPECT_FALSE(ClassDB::can_instantiate(row.name));
        }
    }
    for (const EngineApi::PropertyRow &row : api.properties()) {
        SCOPED_TRACE(text(row.class_name) + "." + text(row.name));
        // The type and enum name of the row make up the same kind of description that assignment
        // checks against. A default that does not fit it would be a value the property itself
        // refuses.
        const godot::PropertyInfo info = api.property_info(row.name, row.type, row.enum_name);
        EXPECT_TRUE(PropertyAssigner::accepts(info, api.default_value(row, info)));
        // Or the older name of a property the layer binds.
        EXPECT_TRUE(ClassDBAccess::get_property(row.class_name, row.name) != nullptr ||
                    ClassDBAccess::find_property_with_setter(row.class_name, row.setter) != nullptr);
    }
    // Reads the log after both loops, so an error logged while the defaults were being worked out
    // fails the test as well.
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
}

TEST_F(EngineClassesTest, PropertiesOnlyNewerEnginesHaveStayUnknown) {
    for (const EngineApi::PropertyRow &row : EngineApi::get().newer_properties()) {
        SCOPED_TRACE(text(row.class_name) + "." + text(row.name));
        // The null value is only a filler: UNKNOWN has to come from the name, whatever the
        // property would hold.
        EXPECT_EQ(PropertyAssigner::check(row.class_name, row.name, Variant()), PropertyAssigner::Outcome::UNKNOWN);
    }
}

// Where the tables and the layer's own tested defaults disagree, the layer's stand; each is checked.
TEST_F(EngineClassesTest, ModelledPropertiesReadTheTablesDefaultsButWhereTheTablesAreStale) {
    // The lists are compared as vectors, so these names must stand in the order in which
    // api.properties() yields their rows. A new disagreement fails the test, and so does an entry
    // here that no longer differs.
    const std::vector<std::string> stale = {
        // The tables' rows for these come from class references older than 4.0, whose sizes changed.
        "CapsuleShape3D.height", "CapsuleShape3D.radius", "CylinderMesh.bottom_radius", "CylinderMesh.top_radius",
        // The engine notes give mesh instances as what a bake reads by default.
        "NavigationMesh.geometry_parsed_geometry_type",
        // (2, 2, 2) before 4.0, (1, 1, 1) since.
        "PrismMesh.size",
        // As the capsule and the cylinder.
        "SphereMesh.height", "SphereMesh.radius"};
    const EngineApi &api = EngineApi::get();
    std::vector<std::string> differing;
    for (const EngineApi::PropertyRow &row : api.properties()) {
        const ClassDBAccess::PropertySetGet *property = ClassDBAccess::get_property(row.class_name, row.name);
        // Leaves only rows whose default can be compared with what a bound getter returns on a
        // real object. The null test comes before the fields of property are read, and the
        // instantiation test keeps Made from being asked for a class that cannot be made.
        if (row.default_text.is_empty() || property == nullptr || property->stored ||
            property->getter_bind == nullptr || ClassDBAccess::is_inert_class(row.class_name) ||
            !ClassDB::can_instantiate(row.class_name)) {
            continue;
        }
        // A new object for each row, so the getter shows the default and not something set
        // earlier.
        const Made made(text(row.class_name).c_str());
        const Variant layer = made.object()->get(row.name);
        // The table's text is read against the layer's own property description, so both sides are
        // compared in the type the layer uses.
        const Variant table = api.default_value(row, property->info);
        // A default kept in single precision does not equal the decimal in the table: 0.1f widened
        // to double is off by about 1.5e-9. The tolerance applies only when both sides are FLOAT;
        // vectors, colours and the rest must be equal.
        const bool close = layer.get_type() == Variant::FLOAT && table.get_type() == Variant::FLOAT &&
                           std::abs(double(layer) - double(table)) < 1e-6;
        if (layer != table && !close) {
            differing.push_back(text(row.class_name) + "." + text(row.name));
        }
    }
    EXPECT_EQ(differing, stale);
}

// Older names the tables carry for a property the layer binds under its 4.2 name are no properties.
TEST_F(EngineClassesTest, StaleNamesOfBoundPropertiesAreUnknown) {
    // The value true would suit a toggle, so UNKNOWN can only come from the name. The next line
    // gives the same value to the name in use and gets APPLIED.
    EXPECT_EQ(PropertyAssigner::check("Button", "pressed", true), PropertyAssigner::Outcome::UNKNOWN);
    EXPECT_EQ(PropertyAssigner::check("Button", "button_pressed", true), PropertyAssigner::Outcome::APPLIED);
    EXPECT_EQ(PropertyAssigner::check("NavigationRegion3D", "navmesh", Variant()), PropertyAssigner::Outcome::UNKNOWN);
    EXPECT_EQ(PropertyAssigner::check("Environment", "ss_reflections_enabled", true),
              PropertyAssigner::Outcome::UNKNOWN);
}

// {n} needs at least one digit, {name} takes one non-empty part without a slash, and {path} runs
// across slashes. The pattern has to cover the whole name, which is why popup/item_3/texts does
// not match a pattern ending in text. A placeholder may also fill just part of a segment, as in
// item_{n}.
TEST_F(EngineClassesTest, PatternsMatchTheirNumbersNamesAndPaths) {
    struct Case {
        const char *pattern;
        const char *name;
        bool matches;
    };
    const Case cases[] = {
        {"bus/{n}/effect/{n}/enabled", "bus/1/effect/12/enabled", true},
        {"bus/{n}/effect/{n}/enabled", "bus/one/effect/0/enabled", false},
        {"bus/{n}/effect/{n}/enabled", "bus/1/effect//enabled", false},
        {"popup/item_{n}/text", "popup/item_3/text", true},
        {"popup/item_{n}/text", "popup/item_3/texts", false},
        {"{name}/colors/{name}", "Button/colors/font_color", true},
        {"{name}/colors/{name}", "Button/Dark/colors/font_color", false},
        {"theme_override_colors/{name}", "theme_override_colors/", false},
        {"parameters/{path}", "parameters/StateMachine/conditions/run", true},
        {"{path}", "anything/at/all", true},
    };
    for (const Case &test : cases) {
        // The property description is left empty because the match depends on the pattern and the
        // name alone.
        const ClassDBAccess::PropertyPattern pattern{test.pattern, godot::PropertyInfo()};
        EXPECT_EQ(pattern.matches(test.name), test.matches) << test.pattern << " " << test.name;
    }
}

// What the tables do not describe keeps whatever it is given, as the layer kept every inert class before.
TEST_F(EngineClassesTest, InertClassesTheTablesLackKeepAnything) {
    const Made label("Label3D");
    // Being inert does not take the class out of the hierarchy: it still answers for its
    // ancestors.
    EXPECT_TRUE(label.object()->is_class("GeometryInstance3D"));
    EXPECT_TRUE(PropertyAssigner::assign_reporting(*label.object(), "text", "Score", "res://a.tscn", 3));
    EXPECT_EQ(label.object()->get("text"), Variant("Score"));
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>());

    // What a script exports is its own, and typed, even on a class that takes anything.
    const Ref<Script> script = ClassDB::instantiate("GDScript");
    script->set_source_code("extends Label3D\n@export var lines: int = 2\n");
    label.object()->set_script(script);
    // Uses assign, which hands back the outcome, so the reason for the refusal can be checked
    // directly and not through a message.
    EXPECT_EQ(PropertyAssigner::assign(*label.object(), "lines", "two"), PropertyAssigner::Outcome::WRONG_TYPE);
    // The refused text has not replaced the script's own default.
    EXPECT_EQ(label.object()->get("lines"), Variant(int64_t(2)));
    const TypedArray<Dictionary> list = label.object()->get_property_list();
    // The entries are counted, not just searched for, so a property listed twice, once for the
    // script and once for the object, fails as well.
    int listed = 0;
    for (int64_t i = 0; i < list.size(); i++) {
        listed += Dictionary(list[i])["name"] == Variant(StringName("lines")) ? 1 : 0;
    }
    EXPECT_EQ(listed, 1);
}

// Files as the editor writes them, of classes the layer keeps inert and of the indexed names they hold.
TEST(EditorFiles, OfInertClassesLoadWithoutAWord) {
    // Declared before the runtime and so destroyed after it: the project outlives the runtime that
    // reads from it. This test makes its own runtime, and not the fixture's, because that one is
    // not given a project root.
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    // The bus names are matched by number, and one of them holds a sub-resource, so the load has
    // to resolve a reference under an indexed name.
    project.write("default_bus_layout.tres",
                  R"([gd_resource type="AudioBusLayout" load_steps=2 format=3 uid="uid://c1bq8h3xhxa2q"]

[sub_resource type="AudioEffectReverb" id="AudioEffectReverb_y5q0w"]
resource_name = "Reverb"
room_size = 0.6

[resource]
bus/1/name = &"Effects"
bus/1/solo = false
bus/1/mute = false
bus/1/bypass_fx = false
bus/1/volume_db = -3.0
bus/1/send = &"Master"
bus/1/effect/0/effect = SubResource("AudioEffectReverb_y5q0w")
bus/1/effect/0/enabled = true
)");
    // Loaded through the scene below, which refers to it by path. Its names carry the control type
    // first, as in Button/colors/font_color.
    project.write("ui_theme.tres", R"([gd_resource type="Theme" load_steps=2 format=3]

[sub_resource type="StyleBoxFlat" id="StyleBoxFlat_n2k1d"]
content_margin_left = 8.0
bg_color = Color(0.15, 0.15, 0.2, 1)
corner_radius_top_left = 6
expand_margin_bottom = 2.0

[resource]
default_font_size = 18
Button/colors/font_color = Color(0.9, 0.9, 0.9, 1)
Button/constants/h_separation = 6
Button/font_sizes/font_size = 20
Button/styles/normal = SubResource("StyleBoxFlat_n2k1d")
)");
    // The animation resources nest three deep: the blend tree holds the state machine, which holds
    // the animation nodes. A sub-resource has to stand before the ones that refer to it, so the
    // innermost come first. The node sections mix indexed names (bones/0/name, popup/item_0/text)
    // with theme overrides and ordinary properties.
    project.write("hero.tscn", R"([gd_scene load_steps=12 format=3 uid="uid://b2yq6fh0k1v5c"]

[ext_resource type="Theme" path="res://ui_theme.tres" id="1_t4m2a"]

[sub_resource type="AnimationNodeAnimation" id="AnimationNodeAnimation_idle"]
animation = &"idle"

[sub_resource type="AnimationNodeAnimation" id="AnimationNodeAnimation_run"]
animation = &"run"

[sub_resource type="AnimationNodeStateMachineTransition" id="AnimationNodeStateMachineTransition_a1"]
advance_mode = 2

[sub_resource type="AnimationNodeStateMachine" id="AnimationNodeStateMachine_m0"]
states/Idle/node = SubResource("AnimationNodeAnimation_idle")
states/Idle/position = Vector2(300, 100)
states/Run/node = SubResource("AnimationNodeAnimation_run")
states/Run/position = Vector2(500, 100)
transitions = ["Start", "Idle", SubResource("AnimationNodeStateMachineTransition_a1")]

[sub_resource type="AnimationNodeBlendTree" id="AnimationNodeBlendTree_b0"]
nodes/Motion/node = SubResource("AnimationNodeStateMachine_m0")
nodes/Motion/position = Vector2(100, 120)
nodes/output/position = Vector2(400, 120)
node_connections = [&"output", 0, &"Motion"]

[sub_resource type="SpriteFrames" id="SpriteFrames_f2"]
animations = [{"frames": [], "loop": true, "name": &"default", "speed": 5.0}]

[sub_resource type="ShaderMaterial" id="ShaderMaterial_s3"]
shader_parameter/tint = Color(1, 0, 0, 1)
shader_parameter/strength = 0.5

[sub_resource type="AudioStreamRandomizer" id="AudioStreamRandomizer_r4"]
streams_count = 1
stream_0/weight = 1.0

[sub_resource type="ParticleProcessMaterial" id="ParticleProcessMaterial_p5"]
emission_shape = 1
gravity = Vector3(0, -2, 0)

[node name="Hero" type="Node3D"]

[node name="Skeleton3D" type="Skeleton3D" parent="."]
bones/0/name = "Root"
bones/0/parent = -1
bones/0/rest = Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)
bones/0/enabled = true
bones/0/position = Vector3(0, 0, 0)
bones/0/rotation = Quaternion(0, 0, 0, 1)
bones/0/scale = Vector3(1, 1, 1)

[node name="Hand" type="BoneAttachment3D" parent="Skeleton3D"]
bone_name = "Root"

[node name="AnimationTree" type="AnimationTree" parent="."]
tree_root = SubResource("AnimationNodeBlendTree_b0")
anim_player = NodePath("../AnimationPlayer")
parameters/Motion/playback = null

[node name="AnimationPlayer" type="AnimationPlayer" parent="."]

[node name="Sparks" type="GPUParticles3D" parent="."]
material_override = SubResource("ShaderMaterial_s3")
amount = 32
process_material = SubResource("ParticleProcessMaterial_p5")

[node name="Steps" type="AudioStreamPlayer3D" parent="."]
stream = SubResource("AudioStreamRandomizer_r4")

[node name="Menu" type="Control" parent="."]
layout_mode = 3
anchors_preset = 15
anchor_right = 1.0
anchor_bottom = 1.0
grow_horizontal = 2
grow_vertical = 2
size_flags_horizontal = 3
theme = ExtResource("1_t4m2a")

[node name="Difficulty" type="OptionButton" parent="Menu"]
layout_mode = 0
offset_right = 120.0
offset_bottom = 31.0
item_count = 2
selected = 0
popup/item_0/text = "Easy"
popup/item_0/id = 0
popup/item_1/text = "Hard"
popup/item_1/id = 1

[node name="Volume" type="HSlider" parent="Menu"]
layout_mode = 0
max_value = 10.0
value = 7.0
theme_override_colors/font_color = Color(1, 1, 1, 1)
theme_override_constants/center_grabber = 1
)");
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(getenv("ECHO") != nullptr);
    const Ref<Resource> buses = ResourceLoader::get_singleton()->load("res://default_bus_layout.tres");
    // Fatal, because the next lines read through the reference.
    ASSERT_TRUE(buses.is_valid());
    EXPECT_EQ(buses->get("bus/1/volume_db"), Variant(-3.0));
    EXPECT_EQ(text(Object::cast_to<Object>(buses->get("bus/1/effect/0/effect"))->get_class()), "AudioEffectReverb");
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://hero.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *hero = scene->instantiate();
    ASSERT_NE(hero, nullptr);
    // The scene names the theme only by the id of an external resource, so a font size of 20 shows
    // that the second file was loaded and attached.
    const Ref<Resource> theme = hero->get_node_or_null("Menu")->get("theme");
    EXPECT_EQ(theme->get("Button/font_sizes/font_size"), Variant(int64_t(20)));
    EXPECT_EQ(hero->get_node_or_null("Menu/Difficulty")->get("popup/item_1/text"), Variant("Hard"));
    EXPECT_EQ(hero->get_node_or_null("Menu/Volume")->get("value"), Variant(7.0));
    EXPECT_EQ(hero->get_node_or_null("Skeleton3D")->get("bones/0/name"), Variant("Root"));
    const Ref<Resource> tree = hero->get_node_or_null("AnimationTree")->get("tree_root");
    EXPECT_EQ(text(tree->get_class()), "AnimationNodeBlendTree");
    // The instance was not added to a tree, so the test owns it; deleting the root deletes its
    // children too.
    memdelete(hero);
    // Checked last, so that loading, instantiating and freeing are all covered: one unknown name
    // or refused value anywhere in the files would leave a line here.
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>());
}

// Stored values survive what copies properties: duplication, packing and a file read back.
TEST_F(EngineClassesTest, StoredValuesAreCopiedByDuplicationAndPacking) {
    const Ref<Resource> material = ClassDB::instantiate("StandardMaterial3D");
    material->set("emission_enabled", true);
    // Both values differ from their defaults of false and Vector3(1, 1, 1), so a copy that lost
    // them would show.
    material->set("uv1_scale", Vector3(4, 4, 1));
    const Ref<Resource> copy = material->duplicate();
    EXPECT_EQ(copy->get("emission_enabled"), Variant(true));
    EXPECT_EQ(copy->get("uv1_scale"), Variant(Vector3(4, 4, 1)));

    Node3D *root = memnew(Node3D);
    Node *light = Object::cast_to<Node>(ClassDB::instantiate("OmniLight3D"));
    light->set("omni_range", 9.0);
    light->set_name("Lamp");
    root->add_child(light);
    // Packing keeps only nodes owned by the root, and an owner has to be an ancestor already. The
    // light is therefore added as a child first and given its owner afterwards; without the owner,
    // Lamp would be missing from the packed scene.
    light->set_owner(root);
    Ref<PackedScene> scene;
    scene.instantiate();
    scene->pack(root);
    // The originals are gone before the scene is instantiated, so the values read below come from
    // the packed data.
    memdelete(root);
    Node *instance = scene->instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->get_node_or_null("Lamp")->get("omni_range"), Variant(9.0));
    // This one was not set on the original, so the new light has to read the default while
    // omni_range keeps its 9.
    EXPECT_EQ(instance->get_node_or_null("Lamp")->get("light_energy"), Variant(1.0));
    memdelete(instance);
}

} // namespace
