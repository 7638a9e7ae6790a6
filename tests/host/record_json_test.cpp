/*
 * Checks that game records written as JSON come back unchanged and that other text is refused. One
 * record with its fields filled in and one left nearly at its defaults go through RecordJson::text
 * and parse, and what is read is compared through the text made from it, not field by field. The
 * refusal test starts from the same filled record and spoils its text.
 */
#include "map_writer.h"
#include "record_json.h"
#include "report_writer.h"

#include <godot_cpp/variant/basis.hpp>

#include <gtest/gtest.h>

namespace {

using godot::Vector2;
using godot::Vector3;

// The turn about Y puts plus and minus sin 0.3, about 0.296, off the basis diagonal, so rows and
// columns swapped on reading would change the text.
host::Solid turned_box() {
    host::Solid solid;
    solid.transform =
        godot::Transform3D(godot::Basis(Vector3(0, 1, 0), 0.3f).scaled(Vector3(1, 2, 1)), Vector3(1.25f, -0.5f, 3));
    solid.half_extents = Vector3(50, 0.5f, 50);
    return solid;
}

// A field added to GameRecord needs a value here that differs from its default; otherwise losing
// it on the way would go unnoticed.
host::GameRecord every_field() {
    host::GameRecord game;
    game.number = 2;
    // The largest 64-bit value: a double holds whole numbers exactly only up to 2^53, so a seed
    // read through one would come back changed.
    game.seed = 18446744073709551615ull;
    game.started_at = 0.55;
    game.ended_at = 18.1666666;
    game.frames = 1057;
    game.wall_seconds = 0.0612;
    game.outcome = host::Outcome::Stuck;
    game.layout.level_id = 4242;
    game.layout.static_solids = {turned_box()};
    host::Solid capsule;
    capsule.kind = host::Solid::Kind::Capsule;
    capsule.radius = 0.2f;
    capsule.half_height = 7.5f;
    game.layout.static_solids.push_back(capsule);
    // A face of a mesh, as CSG and concave shapes give them, and a standing world boundary.
    host::Solid face;
    face.kind = host::Solid::Kind::Triangle;
    face.corners[0] = Vector3(-5, 0, 0.5f);
    face.corners[1] = Vector3(0, 3, 0.5f);
    face.corners[2] = Vector3(5, 0, 0.5f);
    face.transform.origin = Vector3(0, 1, 0.5f);
    game.layout.static_solids.push_back(face);
    host::Solid boundary;
    boundary.kind = host::Solid::Kind::Boundary;
    boundary.normal = Vector3(-1, 0, 0);
    boundary.offset = -15.0f;
    game.layout.static_solids.push_back(boundary);
    game.layout.turrets = {host::TurretView{{17, Vector3(-30, 1, -30)}, 14.5f}};
    game.layout.player_spawns = {Vector3(-6, 0.5f, 40)};
    game.layout.enemy_spawns = {Vector3(40, 0, 40), Vector3(-40, 0, 40)};
    game.layout.has_exit = true;
    game.layout.exit = turned_box();
    // The second key leaves its last value as {}, so both forms make the trip.
    game.keys = {host::KeyRecord{9, Vector3(-36, 0.5f, 0), 0.6, 7.4}, host::KeyRecord{10, Vector3(), 0.6, {}}};
    game.car_path = {Vector2(-6, 40), Vector2(-6.5f, 38.25f)};
    game.drone_paths[31] = {Vector2(1, 2), Vector2(3, 4)};
    game.cars_spawned = 6;
    game.beams = {host::BeamRecord{Vector3(0, 1, 0), Vector3(10, 1, 0), 13.6}};
    game.explosions = {host::BurstRecord{Vector3(5, 0, 5), 14.0}};
    game.hits = {host::HitRecord{14.0, host::DamageSource::Kind::Explosion, Vector3(4, 0.5f, 4)},
                 host::HitRecord{15.0, host::DamageSource::Kind::Bumper, Vector3(-3, 0.5f, 2)}};
    game.end_position = Vector3(-6.25f, 0.5f, 39.5f);
    game.objects_at_start = 305;
    game.nodes_at_start = 146;
    return game;
}

// A batch's games come back from their processes as they were seen: the report and the map of the records read
// back are those of the records written.
TEST(RecordJson, RecordsReadBackAsTheyWereWritten) {
    host::GameRecord bare;
    bare.outcome = host::Outcome::TimeLimit;
    const std::vector<host::GameRecord> games{every_field(), bare};
    std::vector<host::GameRecord> read;
    ASSERT_TRUE(host::RecordJson::parse(host::RecordJson::text(games), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(host::ReportWriter::text(read, 1, 2.0), host::ReportWriter::text(games, 1, 2.0));
    EXPECT_EQ(host::MapWriter::text(read), host::MapWriter::text(games));
    // Catches a written value that neither the report nor the map shows. A field that text leaves
    // out matches here regardless.
    EXPECT_EQ(host::RecordJson::text(read), host::RecordJson::text(games));
}

TEST(RecordJson, RefusesWhatIsNotRecords) {
    // Starts filled, so the first refusal also proves that parse empties the list.
    std::vector<host::GameRecord> read{every_field()};
    for (const char *text : {"", "{}", "[{\"number\": 1}]", "[1, 2]", "not json"}) {
        EXPECT_FALSE(host::RecordJson::parse(text, read)) << text;
        EXPECT_TRUE(read.empty()) << text;
    }
    std::string unknown = host::RecordJson::text({every_field()});
    // The seven characters are the word with its quotes. The rest stays well formed, so only the
    // outcome's name can cause the refusal.
    unknown.replace(unknown.find("\"stuck\""), 7, "\"lost\"");
    EXPECT_FALSE(host::RecordJson::parse(unknown, read));
}

} // namespace
