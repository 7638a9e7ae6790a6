/*
 * Runs a game session by loading level scenes under the root node, playing one game mode at a time
 * and keeping a slot for each connected input. Loading a level checks the scene, starts a copy of
 * its mode if none is active, spawns the players, adds the level to the tree and then moves the
 * players to its spawn points. Replacing levels first unloads the old ones and ends their mode.
 * Old nodes stay in the tree for a while after they are dropped from the maps, so exit callbacks
 * carry instance ids and compare them with the current entry.
 */
#include "utils/game_root.h"

#include "utils/level.h"
#include "utils/property_binding.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/object.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

namespace godot {

namespace {

// Extension nodes also get their tree callbacks in scenes open in the editor, where the root must
// not add players, load levels or claim the singleton.
bool is_editor() {
    return Engine::get_singleton()->is_editor_hint();
}

} // namespace

GameRoot3D *GameRoot3D::singleton = nullptr;

GameRoot3D *GameRoot3D::get_singleton() {
    return singleton;
}

Ref<GameMode> GameRoot3D::get_game_mode() const {
    return game_mode;
}

// ---- engine callbacks ----

void GameRoot3D::_enter_tree() {
    if (is_editor()) {
        return;
    }
    // Entering the tree again keeps the existing slots. The first slot is made here because
    // _ready() loads a level, which may spawn players at once.
    if (players.is_empty()) {
        add_player();
    }
    if (singleton == nullptr) {
        singleton = this;
    } else {
        // The first root stays the singleton; this also stops processing for children that inherit
        // the mode.
        set_process_mode(PROCESS_MODE_DISABLED);
        UtilityFunctions::push_error("More than one GameRoot instance active");
    }
}

void GameRoot3D::_ready() {
    if (is_editor()) {
        return;
    }
    // A null first level is reported as an error and leaves the root without a level.
    instantiate_level(first_boot_level);
}

void GameRoot3D::_exit_tree() {
    if (is_editor()) {
        return;
    }
    if (singleton == this) {
        singleton = nullptr;
    } else {
        UtilityFunctions::push_error("GameRoot instance attempted to release singleton while it is not the singleton "
                                     "instance");
    }
}

// ---- levels ----

Ref<PackedScene> GameRoot3D::get_first_boot_level() const {
    return first_boot_level;
}

// Null clears the property silently. A scene with the wrong root type is reported and clears it
// too, so the earlier value is not kept.
void GameRoot3D::set_first_boot_level(const Ref<PackedScene> &value) {
    if (value.is_null()) {
        first_boot_level.unref();
        return;
    }
    const StringName type = scene_root_type(value);
    if (is_level_type(type)) {
        first_boot_level = value;
        return;
    }
    UtilityFunctions::push_error("First boot level cannot be of type '", type,
                                 "'. First boot level has to inherit from Level3D");
    first_boot_level.unref();
}

StringName GameRoot3D::scene_root_type(const Ref<PackedScene> &scene) {
    // Node 0 is the scene's root; its type is read from the packed data without creating any node.
    return scene->get_state()->get_node_type(0);
}

bool GameRoot3D::is_level_type(const StringName &type) {
    // Holds for Level3D itself as well as for classes derived from it.
    return ClassDB::is_parent_class(type, "Level3D");
}

bool GameRoot3D::is_valid_level_scene(const Ref<PackedScene> &scene) const {
    // Tested before the type, because reading the type calls into the scene.
    if (scene.is_null() || !scene->can_instantiate()) {
        UtilityFunctions::push_error("Can't load level from invalid packed scene");
        return false;
    }
    const StringName type = scene_root_type(scene);
    if (!is_level_type(type)) {
        UtilityFunctions::push_error("Can't load level with root type '", type,
                                     "'. Root node has to be of type Level3D");
        return false;
    }
    return true;
}

Node *GameRoot3D::instantiate_level(const Ref<PackedScene> &scene) {
    return instantiate_level(scene, Transform3D());
}

Node *GameRoot3D::instantiate_level(const Ref<PackedScene> &scene, const Transform3D &transform) {
    if (!is_valid_level_scene(scene)) {
        return nullptr;
    }
    Level3D *level = Object::cast_to<Level3D>(scene->instantiate());
    if (level == nullptr) {
        UtilityFunctions::push_error("Unexpected failure to instantiate level scene '", scene->get_path(), "'.");
        return nullptr;
    }
    const StringName path = scene->get_path();
    levels.insert(path, level);
    // The id tells which level left. Unlike a bound pointer, the id of a freed node resolves to
    // null.
    level->connect("tree_exited", callable_mp(this, &GameRoot3D::on_level_exited).bind(path, level->get_instance_id()));

    // Read before set_game_mode() changes the answer. A level added while a mode is running leaves
    // both the mode and the players' positions alone.
    const bool mode_was_active = game_mode.is_valid();
    if (!mode_was_active) {
        // Players enter the tree here, before the level does, so placing them has to wait until
        // its spawn points exist.
        set_game_mode(level->get_game_mode_prototype());
    }
    // The level's spawn points register themselves while it enters the tree.
    add_child(level);
    // A global transform needs the node in the tree, and placement below reads the spawn points'
    // global transforms. With the level moved to x = 10, an unrotated point at x = 2 in it gives x
    // = 12.
    level->set_global_transform(transform);
    if (!mode_was_active && game_mode.is_valid()) {
        place_players_at_spawn_points();
    }
    return level;
}

// After unload_levels() the map no longer holds the level, so its late exit changes nothing.
void GameRoot3D::on_level_exited(const StringName &path, uint64_t level_id) {
    Node *const *entry = levels.getptr(path);
    // A level loaded again under the same path replaced the entry of the one that left.
    if (entry != nullptr && *entry == ObjectDB::get_instance(level_id)) {
        levels.erase(path);
    }
}

void GameRoot3D::unload_levels() {
    // Has to come before the map is cleared, since it finds the points through the levels listed
    // there.
    retire_spawn_points_of_levels();
    for (const KeyValue<StringName, Node *> &entry : levels) {
        entry.value->call_deferred("queue_free");
    }
    // Cleared while the nodes still exist, so the next level can be entered under the same path.
    levels.clear();
    set_game_mode(Ref<GameMode>());
}

void GameRoot3D::load_level(const Ref<PackedScene> &scene) {
    // Ends the old mode, which lets the new level bring its own. A scene that is then rejected
    // leaves the root with no level and no mode.
    unload_levels();
    instantiate_level(scene);
}

// ---- game mode ----

void GameRoot3D::set_game_mode(const Ref<GameMode> &prototype) {
    // despawn_player() changes a slot's contents but adds or erases no slot, so the map can be
    // walked meanwhile.
    for (const KeyValue<uint32_t, PlayerSlot> &slot : players) {
        if (slot.value.player != nullptr) {
            despawn_player(slot.key);
        }
    }
    if (prototype.is_null()) {
        end_game_mode();
        return;
    }
    make_game_mode(prototype);
    // A mode without a player scene still becomes active, with all slots left free.
    if (game_mode->get_player_scene().is_null()) {
        return;
    }
    // Ids start at 1, so 0 means that no slot is free; spawn_player(0) then only reports the
    // error.
    if (find_free_player_slot() == 0) {
        spawn_player(0);
        return;
    }
    spawn_players_for_free_slots();
}

void GameRoot3D::reset_game_mode() {
    // The null prototype ends the mode and despawns the players, while the loaded levels stay.
    set_game_mode(Ref<GameMode>());
}

// Plays shallow copies, so properties reassigned during play do not reach the level's own
// resource, and the next load starts from the prototype's values.
void GameRoot3D::make_game_mode(const Ref<GameMode> &prototype) {
    Ref<GameMode> mode = prototype->duplicate(false);
    // The copy shares the prototype's state until it gets its own.
    const Ref<GameState> state = prototype->get_game_state();
    if (state.is_valid()) {
        mode->set_game_state(state->duplicate(false));
    }
    // Set before on_start(), so code run by the hook can already get this mode from the root.
    game_mode = mode;
    game_mode->on_start();
}

void GameRoot3D::end_game_mode() {
    if (game_mode.is_null()) {
        return;
    }
    game_mode->on_end();
    game_mode.unref();
}

// ---- players ----

void GameRoot3D::add_player() {
    PlayerInput *input = memnew(PlayerInput);
    add_child(input);
    const uint32_t id = next_player_id++;
    players.insert(id, PlayerSlot{input, nullptr});
    emit_signal("player_connected", input);
}

// The map is walked in insertion order, so the oldest free slot wins: with 1 taken and 2 and 3
// free, the result is 2.
uint32_t GameRoot3D::find_free_player_slot() const {
    for (const KeyValue<uint32_t, PlayerSlot> &slot : players) {
        if (slot.value.player == nullptr) {
            return slot.key;
        }
    }
    return 0;
}

void GameRoot3D::spawn_players_for_free_slots() {
    // Listed first so that a slot whose spawn fails is tried once.
    Vector<uint32_t> free_slots;
    for (const KeyValue<uint32_t, PlayerSlot> &slot : players) {
        if (slot.value.player == nullptr) {
            free_slots.push_back(slot.key);
        }
    }
    for (int64_t i = 0; i < free_slots.size(); i++) {
        // Spawning only builds the node; attaching fills the slot, so a failed spawn leaves it
        // free.
        IPlayer *player = spawn_player(free_slots[i]);
        if (player != nullptr) {
            attach_player(player, free_slots[i]);
        }
    }
}

// Creates the player and connects its exit signal, but neither adds it to the tree nor fills the
// slot: the caller passes the result to attach_player(). Needs an active mode with a player scene.
IPlayer *GameRoot3D::spawn_player(uint32_t id) {
    if (id == 0) {
        UtilityFunctions::push_error("Failed to find any valid player slot when spawning player");
        return nullptr;
    }
    const Ref<PackedScene> scene = game_mode->get_player_scene();
    Node *node = scene->instantiate();
    if (node == nullptr) {
        UtilityFunctions::push_error("Failed to instantiate player scene '", scene->get_path(), "'");
        return nullptr;
    }
    IPlayer *player = dynamic_cast<IPlayer *>(node);
    if (player == nullptr) {
        UtilityFunctions::push_error("Player scene does not implement required IPlayer interface");
        // The node has no parent yet, so nothing else would free it.
        node->queue_free();
        return nullptr;
    }
    node->connect("tree_exited", callable_mp(this, &GameRoot3D::on_player_exited).bind(id, node->get_instance_id()));
    return player;
}

bool GameRoot3D::attach_player(IPlayer *player, uint32_t id) {
    PlayerSlot *slot = players.getptr(id);
    if (slot == nullptr) {
        return false;
    }
    // Slot and id are set before the signal and add_child(), so listeners and the player's own
    // tree callbacks find them in place. The input is handed over last, once the player is in the
    // tree.
    slot->player = player;
    player->player_id = id;
    emit_signal("player_spawned", player->to_node());
    add_child(player->to_node());
    player->set_player_input(slot->input);
    return true;
}

void GameRoot3D::despawn_player(uint32_t id) {
    PlayerSlot *slot = players.getptr(id);
    if (slot == nullptr || slot->player == nullptr) {
        return;
    }
    Node *node = slot->player->to_node();
    if (node == nullptr) {
        UtilityFunctions::push_error("IPlayer::to_node failed for player with id '", id, "'");
        return;
    }
    node->queue_free();
    // Emptied at once so that set_game_mode() can refill the slot within the same call.
    slot->player = nullptr;
    // The node leaves only at the end of the frame; its callbacks must not outlive the slot.
    slot->input->clear_bindings();
}

// Covers players that leave without despawn_player(), which empties the slot itself and so makes
// this return early.
void GameRoot3D::on_player_exited(uint32_t id, uint64_t player_node_id) {
    PlayerSlot *slot = players.getptr(id);
    if (slot == nullptr || slot->player == nullptr) {
        return;
    }
    // A despawned player leaves after a newer one may have taken its slot.
    if (slot->player != dynamic_cast<IPlayer *>(ObjectDB::get_instance(player_node_id))) {
        return;
    }
    slot->player = nullptr;
    slot->input->clear_bindings();
}

Vector<IPlayer *> GameRoot3D::get_players() const {
    Vector<IPlayer *> result;
    for (const KeyValue<uint32_t, PlayerSlot> &slot : players) {
        result.push_back(slot.value.player);
    }
    return result;
}

// ---- spawn points ----

void GameRoot3D::register_spawn_point(SpawnPoint3D *point) {
    if (spawn_points.has(point)) {
        UtilityFunctions::push_error("Duplicate attempt to register spawnpoint '", point->get_path(), "'");
        return;
    }
    spawn_points.push_back(point);
}

// The unloaded levels stay in the tree until the end of the frame; players spawned for the next
// level must not be placed in them.
void GameRoot3D::retire_spawn_points_of_levels() {
    // Backwards, because removal shifts later entries down: taking b out of {a, b, c} moves c to
    // index 1, and c was already visited.
    for (int64_t i = spawn_points.size() - 1; i >= 0; i--) {
        SpawnPoint3D *point = spawn_points[i];
        for (const KeyValue<StringName, Node *> &entry : levels) {
            if (entry.value->is_ancestor_of(point)) {
                retired_spawn_points.push_back(point);
                spawn_points.remove_at(i);
                break;
            }
        }
    }
}

void GameRoot3D::unregister_spawn_point(SpawnPoint3D *point) {
    // Points of an unloaded level were moved to this list, so their exit is expected and not
    // reported as an error.
    if (retired_spawn_points.has(point)) {
        retired_spawn_points.erase(point);
        return;
    }
    const int64_t index = spawn_points.find(point);
    if (index < 0) {
        UtilityFunctions::push_error("Attempt to unregister spawnpoint '", point->get_path(),
                                     "', which is not registered.");
        return;
    }
    spawn_points.remove_at(index);
}

void GameRoot3D::move_to_random_spawn_point(IPlayer *player) {
    // Without spawn points the player stays where it is, and below() is not asked for an index
    // into an empty list.
    if (spawn_points.is_empty()) {
        return;
    }
    const uint32_t index = spawn_point_index.below(uint32_t(spawn_points.size()));
    player->place_at(spawn_points[index]->get_global_transform());
}

void GameRoot3D::place_players_at_spawn_points() {
    for (const KeyValue<uint32_t, PlayerSlot> &slot : players) {
        if (slot.value.player != nullptr) {
            move_to_random_spawn_point(slot.value.player);
        }
    }
}

// ---- registration ----

void GameRoot3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("reset_game_mode"), &GameRoot3D::reset_game_mode);
    bind_property<GameRoot3D>(resource_property("first_boot_level", "PackedScene"), &GameRoot3D::get_first_boot_level,
                              &GameRoot3D::set_first_boot_level);
    const PropertyInfo player_input(Variant::OBJECT, "player_input", PROPERTY_HINT_NODE_TYPE, "PlayerInput");
    ADD_SIGNAL(MethodInfo("player_connected", player_input));
    ADD_SIGNAL(MethodInfo("player_disconnected", player_input));
    ADD_SIGNAL(
        MethodInfo("player_spawned", PropertyInfo(Variant::OBJECT, "player_info", PROPERTY_HINT_NODE_TYPE, "Node")));
}

} // namespace godot
