/*
 * Checks what a project's assets become when it runs without an editor or a display. Textures take
 * their size from the image header, models turn into empty nodes, scripts give their exported
 * values without running, and binary resources keep just their class. The first tests share a
 * project on disk, others write a small temporary one before starting a Runtime on it, and the
 * last ones call the header and export readers directly. Log texts are compared as whole lists, so
 * an extra message fails a test as surely as a missing one.
 */
#include "core/io/image_header.h"
#include "core/object/script_exports.h"
#include "support/log_matchers.h"
#include "support/project_options.h"
#include "support/temp_project.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/base_material3d.hpp>
#include <godot_cpp/classes/compressed_texture2d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/script.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

const std::string ASSET_PROJECT = std::string(ROVANEL_TEST_DATA) + "/asset_project";

// utf8() returns a temporary that owns the bytes; the returned std::string copies them before it
// goes, so callers may keep the result.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

class AssetProjectTest : public ::testing::Test {
protected:
    engine::Runtime runtime{project_options(ASSET_PROJECT)};

    // Echo depends on the ECHO variable being present, not on its value, so ECHO=0 turns it on
    // too.
    AssetProjectTest() { runtime.set_echo(getenv("ECHO") != nullptr); }

    std::vector<std::string> warnings() const { return log_texts(runtime, engine::LogLine::Kind::Warning); }
};

// Goes through the property's Variant, and the Ref comes out null if the object there is of
// another class, so a valid result also vouches for the class.
Ref<CompressedTexture2D> texture_of(const Object *p_object, const char *p_property) {
    return Ref<CompressedTexture2D>(p_object->get(p_property));
}

TEST_F(AssetProjectTest, LoadsAndRunsSayingOnlyWhatDoesNotRun) {
    Node *level = runtime.instance_main_scene();
    ASSERT_NE(level, nullptr);
    // The scene runs for 30 iterations before the log is read, so messages from running it count
    // as well as those from loading it.
    runtime.iterate(30);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "res://models/crate.glb: the model is not imported headless: an empty Node3D stands in for its "
                  "nodes.",
                  "res://scenes/level.tscn:65: The script 'res://scripts/player.gd' does not run headless: what uses "
                  "it keeps the values of the properties it exports and runs none of its code.",
                  "res://scenes/level.tscn:77: The script 'res://scenes/level.tscn::GDScript_h9j0k' does not run "
                  "headless: what uses it keeps the values of the properties it exports and runs none of its code."}));

    // Textures have the class their .import names and the size their image's header gives.
    const auto *ground = Object::cast_to<MeshInstance3D>(level->get_node_or_null("Ground"));
    ASSERT_NE(ground, nullptr);
    const Ref<PrimitiveMesh> plane = ground->get_mesh();
    const Ref<BaseMaterial3D> material = plane->get_material();
    const Ref<CompressedTexture2D> grass = texture_of(material.ptr(), "albedo_texture");
    ASSERT_TRUE(grass.is_valid());
    EXPECT_EQ(grass->get_size(), Vector2(4, 2));
    EXPECT_EQ(text(grass->get_path()), "res://textures/grass.png");
    // The two paths differ on purpose: get_path names the source image that scenes refer to,
    // get_load_path the imported file that its .import points to.
    EXPECT_EQ(text(grass->get_load_path()), "res://.godot/imported/grass.png-9e1f3a5c7b9d2e4f6a8c0b1d3e5f7a9c.ctex");
    EXPECT_EQ(material->get("uv1_scale"), Variant(Vector3(8, 8, 1)));
    EXPECT_EQ(texture_of(level->get_node_or_null("Sign"), "texture")->get_size(), Vector2(16, 8));
    EXPECT_EQ(texture_of(level->get_node_or_null("HUD/Logo"), "texture")->get_size(), Vector2(128, 128));

    const Node *title = level->get_node_or_null("HUD/Title");
    EXPECT_EQ(text(Object::cast_to<Object>(title->get("theme_override_fonts/font"))->get_class()), "FontFile");
    EXPECT_EQ(title->get("horizontal_alignment"), Variant(int64_t(1)));
    const Object *stream = level->get_node_or_null("Player/Jump")->get("stream");
    EXPECT_EQ(text(stream->get_class()), "AudioStreamWAV");

    // A model is a placeholder of its root's class, placed where the scene puts it.
    const auto *crate = Object::cast_to<Node3D>(level->get_node_or_null("Crate"));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(text(crate->get_class()), "Node3D");
    EXPECT_EQ(crate->get_child_count(), 0);
    EXPECT_EQ(crate->get_position(), Vector3(2, 0, -3));

    // A node keeps its script and the values of what the script exports; nothing of it runs.
    const Node3D *player = Object::cast_to<Node3D>(level->get_node_or_null("Player"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(text(player->get_class()), "CharacterBody3D");
    EXPECT_EQ(player->get_position(), Vector3(0, 1, 0));
    const Ref<Script> script = player->get_script();
    ASSERT_TRUE(script.is_valid());
    EXPECT_EQ(text(script->get_class()), "GDScript");
    EXPECT_EQ(script->get_instance_base_type(), StringName("CharacterBody3D"));
    EXPECT_EQ(player->get("speed"), Variant(7.5));
    EXPECT_EQ(player->get("lives"), Variant(int64_t(3)));
    EXPECT_EQ(player->get("look_target"), Variant(NodePath("../Crate")));
    // Compares object pointers, not contents: the script's exported property and the Jump node's
    // stream must share one loaded resource.
    EXPECT_EQ(Object::cast_to<Object>(player->get("jump_sound")), stream);
    EXPECT_EQ(level->get_node_or_null("Spinner")->get("spin_speed"), Variant(3.0));
    // Nodes are not reference counted, so the test frees the instance itself. This also frees its
    // child nodes, which is why it comes after the last use of `player` and `crate`.
    memdelete(level);
}

// As a game's engine does: the asset does not load, and neither does the scene that uses it.
TEST_F(AssetProjectTest, AnAssetWithoutItsImportFileFailsTheSceneThatUsesIt) {
    const Ref<Resource> scene = ResourceLoader::get_singleton()->load("res://scenes/broken.tscn");
    EXPECT_TRUE(scene.is_null());
    // The order counts: the texture's own failure comes first, then the scene line that asked for
    // it.
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "Failed loading resource: res://textures/stone.png. Make sure resources have been imported by "
                  "opening the project in the editor at least once.",
                  "res://scenes/broken.tscn:6: [ext_resource] referenced non-existent resource at: "
                  "res://textures/stone.png"}));
}

// A check reads on, as the editor does, and reports each place that refers to it.
TEST_F(AssetProjectTest, ACheckReadsPastAMissingAsset) {
    const engine::CheckReport report = runtime.check_files({ASSET_PROJECT + "/scenes/broken.tscn"});
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].text,
              "res://scenes/broken.tscn:6: [ext_resource] referenced non-existent resource at: "
              "res://textures/stone.png");
}

// What a script exports is checked as a class's properties are: a misspelt name warned about, a wrong type refused.
TEST(ScriptedFiles, TakeWhatTheirScriptExportsAndRefuseTheRest) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("stats.gd", "extends Resource\n@export var health: int = 100\n@export var title := \"\"\n");
    project.write("hero.tres", R"([gd_resource type="Resource" script_class="Stats" load_steps=2 format=3]

[ext_resource type="Script" path="res://stats.gd" id="1_st"]

[resource]
script = ExtResource("1_st")
health = 50
title = 7
)");
    project.write("hero.tscn", R"([gd_scene load_steps=2 format=3]

[ext_resource type="Script" path="res://stats.gd" id="1_st"]

[node name="Hero" type="Node"]
script = ExtResource("1_st")
healht = 20
)");
    // Comes after the writes so that the project file and script are already there when the
    // runtime opens the folder.
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(false);
    const Ref<Resource> hero = ResourceLoader::get_singleton()->load("res://hero.tres");
    ASSERT_TRUE(hero.is_valid());
    EXPECT_EQ(hero->get("health"), Variant(int64_t(50)));
    // The 7 was refused, so the property keeps the script's default, an empty string, while
    // `health` from the same file is applied.
    EXPECT_EQ(hero->get("title"), Variant(String()));
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://hero.tscn");
    Node *node = scene->instantiate();
    ASSERT_NE(node, nullptr);
    // The misspelt line sets nothing, so the node answers with the script's default of 100.
    EXPECT_EQ(node->get("health"), Variant(int64_t(100)));
    memdelete(node);
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{"res://hero.tres:8: Property 'title' of Resource takes "
                                                              "String, not int; the value is not applied."}));
    // Both files use stats.gd, yet its warning appears once, at the first place that loaded it.
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning),
              (std::vector<std::string>{
                  "res://hero.tres:6: The script 'res://stats.gd' does not run headless: what uses it keeps the values "
                  "of the properties it exports and runs none of its code.",
                  "res://hero.tscn:7: Class 'Node' has no property 'healht'; it is skipped."}));
}

// The header of a binary resource: "RSRC", flags and versions, then the class's name with its NUL.
std::string binary_resource(const std::string &p_magic, const std::string &p_type) {
    // Four bytes of magic and 20 more make a 24-byte head; the class name's length follows it
    // directly.
    std::string header = p_magic + std::string(20, '\0');
    header[12] = 4;
    // The length counts the closing NUL: "VoxelGIData" has 11 letters, so 12 is stored.
    const uint32_t length = uint32_t(p_type.size() + 1);
    // Writes the length lowest byte first, whatever the byte order of the machine: 12 becomes 0C
    // 00 00 00.
    for (int i = 0; i < 4; i++) {
        header += char((length >> (8 * i)) & 0xFF);
    }
    // The 32 filler bytes take the place of the resource's data and form no real content, so the
    // load can succeed only if they are not needed.
    return header + p_type + '\0' + std::string(32, '\x7f');
}

// A resource the editor saved in binary keeps its class and nothing of its data.
TEST(BinaryResources, KeepTheirClassAndNoneOfTheirData) {
    TempProject project;
    project.write("project.godot", "config_version=5\n");
    project.write("gi.res", binary_resource("RSRC", "VoxelGIData"));
    // Differs from gi.res in its magic alone, so the refusal below comes from the compression and
    // not from the class.
    project.write("packed.res", binary_resource("RSCC", "VoxelGIData"));
    project.write("level.scn.res", binary_resource("RSRC", "PackedScene"));
    engine::Runtime runtime(project_options(project.root()));
    runtime.set_echo(false);
    ResourceLoader *loader = ResourceLoader::get_singleton();
    const Ref<Resource> data = loader->load("res://gi.res");
    ASSERT_TRUE(data.is_valid());
    EXPECT_EQ(text(data->get_class()), "VoxelGIData");
    // Ignoring the cache makes the loader read the file again, yet the list below holds one
    // warning for it: a repeated load does not repeat the message.
    EXPECT_TRUE(loader->load("res://gi.res", "", ResourceLoader::CACHE_MODE_IGNORE).is_valid());
    EXPECT_TRUE(loader->load("res://packed.res").is_null());
    EXPECT_TRUE(loader->load("res://level.scn.res").is_null());
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning),
              std::vector<std::string>{"res://gi.res: a binary resource: the layer keeps a VoxelGIData with none of "
                                       "its data."});
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "res://packed.res:1: The binary resource does not load: it is compressed, which the layer does not "
                  "read.",
                  "res://level.scn.res:1: The binary resource does not load: its class, 'PackedScene', is none the "
                  "layer can make from it."}));
}

TEST(ImageHeader, ReadsTheSizeEachFormatGives) {
    struct Case {
        const char *name;
        std::string bytes;
        int32_t width;
        int32_t height;
    };
    // The explicit length keeps the NUL bytes, at which a plain literal would end. In the WebP
    // cases the lossy one stores its size directly, 40 01 being 0x0140 = 320. The others store one
    // less: ff 03 00 is 1023 for 1024, and the lossless 3f c0 3b 00 packs two 14-bit fields, 63
    // and 239, for 64 and 240.
    const std::string riff = std::string("RIFF\x20\0\0\0WEBP", 12);
    // In the JPEG the first segment's length of 4 includes its own two bytes, and skipping it
    // leads to the frame header. There the height comes first, 01 2C = 300, then the width, 02 58
    // = 600. The Radiance line also puts height before width, so mixing them up would show in
    // both.
    const Case cases[] = {
        {"jpeg after an APP0 segment",
         std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC2\x00\x0B\x08\x01\x2C\x02\x58\x01\x01\x11\x00", 21), 600,
         300},
        {"lossy webp", riff + std::string("VP8 \x0a\0\0\0\0\0\0\x9d\x01\x2a\x40\x01\xf0\x00", 18), 320, 240},
        {"lossless webp", riff + std::string("VP8L\x05\0\0\0\x2f\x3f\xc0\x3b\x00", 13) + std::string(5, '\0'), 64, 240},
        {"extended webp", riff + std::string("VP8X\x0a\0\0\0\0\0\0\0\xff\x03\0\xdf\x01\0", 18), 1024, 480},
        {"svg with a view box", "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 48 24\" xmlns=\"x\"></svg>", 48, 24},
        {"svg in pixels", "<svg width=\"20px\" height='10' xmlns=\"x\"/>", 20, 10},
        {"radiance hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 256 +X 512\n", 512, 256},
    };
    TempProject folder;
    for (const Case &test : cases) {
        // The name has no extension and is reused, so the format has to be told from the bytes.
        folder.write("image", test.bytes);
        engine::ImageHeader header;
        ASSERT_TRUE(engine::ImageHeader::read(folder.file("image"), 1.0, header)) << test.name;
        EXPECT_EQ(header.width, test.width) << test.name;
        EXPECT_EQ(header.height, test.height) << test.name;
    }
    folder.write("image", "not an image");
    engine::ImageHeader header;
    EXPECT_FALSE(engine::ImageHeader::read(folder.file("image"), 1.0, header));
    EXPECT_FALSE(engine::ImageHeader::read(folder.file("missing"), 1.0, header));
    folder.write("scaled.svg", "<svg width=\"16\" height=\"8\"/>");
    // The third argument scales an SVG's size: 16 * 2.5 = 40 and 8 * 2.5 = 20. The cases above
    // pass 1.0 and get the size as written.
    ASSERT_TRUE(engine::ImageHeader::read(folder.file("scaled.svg"), 2.5, header));
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 20);
}

struct Declared {
    std::string name;
    Variant::Type type;
    Variant default_value;
};

std::vector<Declared> declared(const engine::ScriptExports &p_exports) {
    std::vector<Declared> result;
    for (const engine::ScriptProperty &property : p_exports.properties) {
        result.push_back(Declared{text(property.info.name), property.info.type, property.default_value});
    }
    return result;
}

// Order matters, as the entries are compared in pairs. The function returns void because ASSERT_
// macros need that; a failed one leaves this helper before the loop can run past the shorter list,
// but the calling test goes on.
void expect_declared(const engine::ScriptExports &p_exports, const std::vector<Declared> &p_expected) {
    const std::vector<Declared> found = declared(p_exports);
    ASSERT_EQ(found.size(), p_expected.size());
    for (size_t i = 0; i < found.size(); i++) {
        EXPECT_EQ(found[i].name, p_expected[i].name);
        // Compared apart from the default because the default may not tell: `target` and `mode`
        // both have nil, and only OBJECT against NIL separates them.
        EXPECT_EQ(found[i].type, p_expected[i].type) << found[i].name;
        EXPECT_EQ(found[i].default_value, p_expected[i].default_value) << found[i].name;
    }
}

TEST(ScriptExports, GDScriptExportsTheirTypesAndPlainDefaults) {
    engine::Runtime runtime;
    // Covers the ways a type is found: written out, inferred from a literal after `:=`, or
    // unknown. The bare @export has its variable on the next line, and that variable's closing
    // colon opens a setter that must not end up in the default of -6.0.
    const engine::ScriptExports exports = engine::ScriptExports::read_gdscript(String::utf8(R"(extends Area3D
class_name Pickup

@export var points: int = 10 # scored once
@export_range(0.0, 1.0) var ratio := 0.25
@export var tint := Color(1, 0.5, 0, 1)
@export var tags: Array[String] = []
@export var target: Node3D
@export var mesh: Mesh
@export var speed = SPEED * 2
@export var mode: Mode = Mode.SLOW
@export_group("Sound")
@export
var volume: float = -6.0:
	set(value):
		volume = value
var hidden := 5
@onready var label := $Label

func _ready():
	var local := 1
)"));
    EXPECT_EQ(exports.base_type, StringName("Area3D"));
    // `speed` and `mode` come out as NIL with no default: SPEED * 2 is an expression with no
    // written type, and Mode is a type the reader cannot resolve. They are still listed. `hidden`,
    // `label` and `local` have no @export and are left out, and @export_group adds no entry.
    expect_declared(exports, {
                                 {"points", Variant::INT, int64_t(10)},
                                 {"ratio", Variant::FLOAT, 0.25},
                                 {"tint", Variant::COLOR, Color(1, 0.5, 0, 1)},
                                 {"tags", Variant::ARRAY, Array()},
                                 {"target", Variant::OBJECT, Variant()},
                                 {"mesh", Variant::OBJECT, Variant()},
                                 {"speed", Variant::NIL, Variant()},
                                 {"mode", Variant::NIL, Variant()},
                                 {"volume", Variant::FLOAT, -6.0},
                             });
}

TEST(ScriptExports, CSharpExportsTheirPropertiesAndFields) {
    engine::Runtime runtime;
    // Mixes properties with accessors and plain fields, with the attribute on the same line or the
    // one before.
    const engine::ScriptExports exports = engine::ScriptExports::read_csharp(String::utf8(R"(using Godot;

public partial class Car : Godot.RigidBody3D
{
    [Export] public float Speed { get; set; } = 12.5f;
    [Export(PropertyHint.Range, "0,10")]
    public int Lives = 3;
    [Export] private string Title = "car";
    [Export] public Vector3 Spawn { get; set; } = new Vector3(1f, 2f, 3f);
    [Export] public PackedScene Wreck { get; set; }
    public float NotExported = 1f;
}
)"));
    // The `Godot.` prefix is dropped, leaving the bare class name.
    EXPECT_EQ(exports.base_type, StringName("RigidBody3D"));
    // The attribute decides, not the access level: private `Title` is listed and public
    // `NotExported` is not. Number suffixes go, so 12.5f gives 12.5, and `Wreck`, with no
    // initialiser, has a nil default.
    expect_declared(exports, {
                                 {"Speed", Variant::FLOAT, 12.5},
                                 {"Lives", Variant::INT, int64_t(3)},
                                 {"Title", Variant::STRING, String("car")},
                                 {"Spawn", Variant::VECTOR3, Vector3(1, 2, 3)},
                                 {"Wreck", Variant::OBJECT, Variant()},
                             });
}

} // namespace
