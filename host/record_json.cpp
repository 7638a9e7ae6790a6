/*
 * Turns game records into one JSON array and back, with a writer ending in _json and a reader
 * ending in _of for the larger types. The two sides must use the same keys: the readers ask for
 * each with at(), so a field added to both makes text written without it unreadable. A missing
 * key, a wrong type or an unknown name throws, and RecordJson::parse() turns that into false and
 * an empty list. Enumerations are stored by name.
 */
#include "record_json.h"

#include <nlohmann/json.hpp>

namespace host {

using godot::Vector2;
using godot::Vector3;
using nlohmann::json;

namespace {

// In the order of Solid::Kind.
const char *const KIND_NAMES[] = {"box", "sphere", "capsule", "cylinder", "triangle", "boundary"};
// Must follow the order of DamageSource::Kind: the value is the index when writing, and the index
// is cast back when reading.
const char *const SOURCE_NAMES[] = {"beam", "explosion", "bumper"};

json vector_json(const Vector3 &v) {
    // A braced list of plain numbers becomes a JSON array, here [x, y, z].
    return {v.x, v.y, v.z};
}

json vector_json(const Vector2 &v) {
    return {v.x, v.y};
}

Vector3 vector3_of(const json &value) {
    // at() throws on an array that is too short or on a value that is not an array; numbers beyond
    // the third are ignored.
    return Vector3(value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>());
}

Vector2 vector2_of(const json &value) {
    return Vector2(value.at(0).get<float>(), value.at(1).get<float>());
}

json path_json(const std::vector<Vector2> &points) {
    // Made an array up front, so an empty path is written as [] and not as null.
    json list = json::array();
    for (const Vector2 &point : points) {
        list.push_back(vector_json(point));
    }
    return list;
}

std::vector<Vector2> path_of(const json &list) {
    std::vector<Vector2> points;
    for (const json &point : list) {
        points.push_back(vector2_of(point));
    }
    return points;
}

// The reverse of indexing a name table: "sphere" is found at index 1 of KIND_NAMES and becomes
// Solid::Kind(1). The table's length is taken from its type, so adding a name needs no change
// here.
template <typename Enum, size_t N> Enum enum_of(const json &value, const char *const (&names)[N]) {
    const std::string name = value.get<std::string>();
    for (size_t i = 0; i < N; i++) {
        if (name == names[i]) {
            return Enum(i);
        }
    }
    // Ends the whole parse, since RecordJson::parse() catches it and gives up the list.
    throw std::invalid_argument("unknown name " + name);
}

json solid_json(const Solid &solid) {
    // Indexing a basis gives its rows, so the 12 numbers are three rows followed by the origin,
    // the order in which the Transform3D constructor in solid_of() takes them.
    const godot::Basis &b = solid.transform.basis;
    const Vector3 &o = solid.transform.origin;
    // The fields are written whatever the kind, so the reader needs no case for each kind.
    return {{"kind", KIND_NAMES[int(solid.kind)]},
            {"transform", {b[0].x, b[0].y, b[0].z, b[1].x, b[1].y, b[1].z, b[2].x, b[2].y, b[2].z, o.x, o.y, o.z}},
            {"half_extents", vector_json(solid.half_extents)},
            {"radius", solid.radius},
            {"half_height", solid.half_height},
            {"corners", {vector_json(solid.corners[0]), vector_json(solid.corners[1]), vector_json(solid.corners[2])}},
            {"normal", vector_json(solid.normal)},
            {"offset", solid.offset}};
}

Solid solid_of(const json &value) {
    Solid solid;
    solid.kind = enum_of<Solid::Kind>(value.at("kind"), KIND_NAMES);
    const std::vector<float> t = value.at("transform").get<std::vector<float>>();
    // Checked before use, because t[0] to t[11] below are read without a bounds check.
    if (t.size() != 12) {
        throw std::invalid_argument("a transform has 12 numbers");
    }
    solid.transform = godot::Transform3D(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11]);
    solid.half_extents = vector3_of(value.at("half_extents"));
    solid.radius = value.at("radius").get<float>();
    solid.half_height = value.at("half_height").get<float>();
    const json &corners = value.at("corners");
    // at(i) would catch too few corners but not a fourth, so the count is tested exactly.
    if (corners.size() != 3) {
        throw std::invalid_argument("a solid has 3 corners");
    }
    for (size_t i = 0; i < 3; i++) {
        solid.corners[i] = vector3_of(corners.at(i));
    }
    solid.normal = vector3_of(value.at("normal"));
    solid.offset = value.at("offset").get<float>();
    return solid;
}

json layout_json(const LevelLayout &layout) {
    json solids = json::array();
    for (const Solid &solid : layout.static_solids) {
        solids.push_back(solid_json(solid));
    }
    json turrets = json::array();
    for (const TurretView &turret : layout.turrets) {
        turrets.push_back({{"id", turret.id}, {"position", vector_json(turret.position)}, {"range", turret.range}});
    }
    json player_spawns = json::array();
    for (const Vector3 &spawn : layout.player_spawns) {
        player_spawns.push_back(vector_json(spawn));
    }
    json enemy_spawns = json::array();
    for (const Vector3 &spawn : layout.enemy_spawns) {
        enemy_spawns.push_back(vector_json(spawn));
    }
    // A level without an exit stores null, which is how layout_of() sets has_exit again without a
    // flag of its own.
    return {{"level_id", layout.level_id},  {"static_solids", solids},
            {"turrets", turrets},           {"player_spawns", player_spawns},
            {"enemy_spawns", enemy_spawns}, {"exit", layout.has_exit ? solid_json(layout.exit) : json(nullptr)}};
}

LevelLayout layout_of(const json &value) {
    LevelLayout layout;
    layout.level_id = value.at("level_id").get<uint64_t>();
    for (const json &solid : value.at("static_solids")) {
        layout.static_solids.push_back(solid_of(solid));
    }
    for (const json &turret : value.at("turrets")) {
        // The inner braces fill the id and the position, which a turret shares with other things;
        // the range follows.
        layout.turrets.push_back(TurretView{{turret.at("id").get<uint64_t>(), vector3_of(turret.at("position"))},
                                            turret.at("range").get<float>()});
    }
    for (const json &spawn : value.at("player_spawns")) {
        layout.player_spawns.push_back(vector3_of(spawn));
    }
    for (const json &spawn : value.at("enemy_spawns")) {
        layout.enemy_spawns.push_back(vector3_of(spawn));
    }
    layout.has_exit = !value.at("exit").is_null();
    if (layout.has_exit) {
        layout.exit = solid_of(value.at("exit"));
    }
    return layout;
}

json record_json(const GameRecord &game) {
    json keys = json::array();
    for (const KeyRecord &key : game.keys) {
        keys.push_back({{"id", key.id},
                        {"position", vector_json(key.position)},
                        {"seen_at", key.seen_at},
                        {"found_at", key.found_at ? json(*key.found_at) : json(nullptr)}});
    }
    // JSON keys are text, so drone 42 is stored under "42". Starting from object() keeps a game
    // without drones at {} and not null.
    json drones = json::object();
    for (const auto &[id, path] : game.drone_paths) {
        drones[std::to_string(id)] = path_json(path);
    }
    json beams = json::array();
    for (const BeamRecord &beam : game.beams) {
        beams.push_back({{"from", vector_json(beam.from)}, {"to", vector_json(beam.to)}, {"at", beam.at}});
    }
    json bursts = json::array();
    for (const BurstRecord &burst : game.explosions) {
        bursts.push_back({{"position", vector_json(burst.position)}, {"at", burst.at}});
    }
    json hits = json::array();
    // The source is stored by name, so the text does not depend on the enumeration's numbers.
    for (const HitRecord &hit : game.hits) {
        hits.push_back({{"at", hit.at},
                        {"source", SOURCE_NAMES[int(hit.source)]},
                        {"car_position", vector_json(hit.car_position)}});
    }
    // A missing end position is stored as null under its key, because the reader asks for the key
    // in any case.
    return {{"number", game.number},
            {"seed", game.seed},
            {"started_at", game.started_at},
            {"ended_at", game.ended_at},
            {"frames", game.frames},
            {"wall_seconds", game.wall_seconds},
            {"outcome", outcome_name(game.outcome)},
            {"layout", layout_json(game.layout)},
            {"keys", keys},
            {"car_path", path_json(game.car_path)},
            {"drone_paths", drones},
            {"cars_spawned", game.cars_spawned},
            {"beams", beams},
            {"explosions", bursts},
            {"hits", hits},
            {"end_position", game.end_position ? vector_json(*game.end_position) : json(nullptr)},
            {"objects_at_start", game.objects_at_start},
            {"nodes_at_start", game.nodes_at_start}};
}

Outcome outcome_of(const json &value) {
    const std::string name = value.get<std::string>();
    // Only the names of finished outcomes are accepted, so a record with any other outcome is
    // refused.
    for (const Outcome outcome : finished_outcomes()) {
        if (name == outcome_name(outcome)) {
            return outcome;
        }
    }
    throw std::invalid_argument("unknown outcome " + name);
}

GameRecord record_of(const json &value) {
    // Fields are filled one after another and a bad one throws midway, so a half-read record never
    // reaches the caller's list.
    GameRecord game;
    game.number = value.at("number").get<int>();
    game.seed = value.at("seed").get<uint64_t>();
    game.started_at = value.at("started_at").get<double>();
    game.ended_at = value.at("ended_at").get<double>();
    game.frames = value.at("frames").get<uint64_t>();
    game.wall_seconds = value.at("wall_seconds").get<double>();
    game.outcome = outcome_of(value.at("outcome"));
    game.layout = layout_of(value.at("layout"));
    for (const json &key : value.at("keys")) {
        // Null stands for a key that was not found and becomes an empty optional. The entry itself
        // must be there, or at() throws.
        const json &found = key.at("found_at");
        game.keys.push_back(KeyRecord{key.at("id").get<uint64_t>(), vector3_of(key.at("position")),
                                      key.at("seen_at").get<double>(),
                                      found.is_null() ? std::nullopt : std::optional<double>(found.get<double>())});
    }
    game.car_path = path_of(value.at("car_path"));
    for (const auto &[id, path] : value.at("drone_paths").items()) {
        // Turns the text key back into the drone's id; text that does not start with a number
        // throws, as does one too large for the type.
        game.drone_paths[std::stoull(id)] = path_of(path);
    }
    game.cars_spawned = value.at("cars_spawned").get<int>();
    for (const json &beam : value.at("beams")) {
        game.beams.push_back(
            BeamRecord{vector3_of(beam.at("from")), vector3_of(beam.at("to")), beam.at("at").get<double>()});
    }
    for (const json &burst : value.at("explosions")) {
        game.explosions.push_back(BurstRecord{vector3_of(burst.at("position")), burst.at("at").get<double>()});
    }
    for (const json &hit : value.at("hits")) {
        game.hits.push_back(HitRecord{hit.at("at").get<double>(),
                                      enum_of<DamageSource::Kind>(hit.at("source"), SOURCE_NAMES),
                                      vector3_of(hit.at("car_position"))});
    }
    // Left unset for null, mirroring how record_json() writes a game without an end position.
    if (!value.at("end_position").is_null()) {
        game.end_position = vector3_of(value.at("end_position"));
    }
    game.objects_at_start = value.at("objects_at_start").get<int>();
    game.nodes_at_start = value.at("nodes_at_start").get<int>();
    return game;
}

} // namespace

std::string RecordJson::text(const std::vector<GameRecord> &games) {
    json list = json::array();
    for (const GameRecord &game : games) {
        list.push_back(record_json(game));
    }
    // Without an indent, dump() puts everything on one line, and no games at all gives "[]".
    return list.dump() + "\n";
}

bool RecordJson::parse(const std::string &text, std::vector<GameRecord> &games) {
    try {
        // Cleared before parsing, so the early return below also leaves the list empty and old
        // records never mix with new ones.
        games.clear();
        const json list = json::parse(text);
        // Looping over a JSON object would visit its values as if they were records, so anything
        // but an array is turned down first.
        if (!list.is_array()) {
            return false;
        }
        for (const json &game : list) {
            games.push_back(record_of(game));
        }
        return true;
    } catch (const std::exception &) {
        // All or nothing: if the third of five records is bad, the two already read are dropped.
        // The handler covers the JSON library's errors, the unknown names thrown above and the
        // failures of stoull.
        games.clear();
        return false;
    }
}

} // namespace host
