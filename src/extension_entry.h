#pragma once

#include <godot_cpp/core/defs.hpp>
#include <godot_cpp/godot.hpp>

// Registers the game's classes at the scene level; every other level registers nothing.
void initialize_module(godot::ModuleInitializationLevel level);

extern "C" GDExtensionBool GDE_EXPORT rovanel_library_init(GDExtensionInterfaceGetProcAddress get_proc_address,
                                                           GDExtensionClassLibraryPtr library,
                                                           GDExtensionInitialization *initialization);
