/*
 * Connects the library to the engine: the exported entry function hands over initialize_module,
 * which the engine calls back later to register the node and resource classes. Scenes can use a
 * class by name only after that callback has run for the scene level.
 */
#include "extension_entry.h"

#include "car_physics.h"
#include "car_player.h"
#include "end_screen.h"
#include "exit_door.h"
#include "exit_trigger.h"
#include "game_ui.h"
#include "key_hunt_game_mode.h"
#include "key_pickup.h"
#include "menu_ui.h"
#include "utils/game_mode.h"
#include "utils/game_root.h"
#include "utils/game_state.h"
#include "utils/level.h"
#include "utils/player_input.h"
#include "utils/spawn_point.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/defs.hpp>

using namespace godot;

void initialize_module(ModuleInitializationLevel level) {
    // The engine calls this once for each initialization level it goes through; without the check
    // the same classes would be registered again.
    if (level != MODULE_INITIALIZATION_LEVEL_SCENE) {
        return;
    }
    // Bases before subclasses, in the order the engine lists them.
    ClassDB::register_class<GameMode>();
    ClassDB::register_class<GameRoot3D>();
    ClassDB::register_class<GameState>();
    ClassDB::register_class<Level3D>();
    ClassDB::register_class<PlayerInput>();
    ClassDB::register_class<SpawnPoint3D>();
    ClassDB::register_class<CarPhysics>();
    ClassDB::register_class<CarPlayer>();
    ClassDB::register_class<KeyHuntGameMode>();
    ClassDB::register_class<KeyPickup>();
    ClassDB::register_class<GameUI>();
    ClassDB::register_class<MenuUI>();
    ClassDB::register_class<EndScreen>();
    ClassDB::register_class<ExitDoor>();
    ClassDB::register_class<ExitTrigger>();
}

// The engine finds this function by its exported name, which has to match the entry symbol in the
// extension's configuration.
extern "C" GDExtensionBool GDE_EXPORT rovanel_library_init(GDExtensionInterfaceGetProcAddress get_proc_address,
                                                           GDExtensionClassLibraryPtr library,
                                                           GDExtensionInitialization *initialization) {
    GDExtensionBinding::InitObject init_object(get_proc_address, library, initialization);
    // Only stores the callback; no class is registered during this call.
    init_object.register_initializer(initialize_module);
    init_object.set_minimum_library_initialization_level(MODULE_INITIALIZATION_LEVEL_SCENE);
    return init_object.init();
}
