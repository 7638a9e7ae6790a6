/*
 * Gives separately built binaries one C layout to meet on. A library's entry function receives a
 * lookup for engine functions by name and an opaque library handle, and fills in a
 * GDExtensionInitialization with the callbacks to run for each level.
 */
#ifndef GDEXTENSION_INTERFACE_H
#define GDEXTENSION_INTERFACE_H

/* The C-level contract between the engine and an extension: entry, initialisation levels, lookups. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t GDExtensionBool;
typedef void *GDExtensionClassLibraryPtr;
typedef void *GDExtensionClassInstancePtr;
typedef void *GDExtensionTypePtr;
typedef const void *GDExtensionConstTypePtr;

/* No argument count is passed, so caller and callee must already agree on the signature behind the
   untyped pointers. */
typedef void (*GDExtensionClassCallVirtual)(GDExtensionClassInstancePtr p_instance,
                                            const GDExtensionConstTypePtr *p_args, GDExtensionTypePtr r_ret);

/* Only a carrier type: a looked-up function must be cast to its real type, such as
   GDExtensionInterfaceGetGodotVersion, before it is called. */
typedef void (*GDExtensionInterfaceFunctionPtr)(void);
typedef GDExtensionInterfaceFunctionPtr (*GDExtensionInterfaceGetProcAddress)(const char *p_function_name);

typedef enum {
    GDEXTENSION_INITIALIZATION_CORE,
    GDEXTENSION_INITIALIZATION_SERVERS,
    GDEXTENSION_INITIALIZATION_SCENE,
    GDEXTENSION_INITIALIZATION_EDITOR,
    /* One past the last level: CORE is 0 and EDITOR 3, so this is 4. */
    GDEXTENSION_MAX_INITIALIZATION_LEVEL,
} GDExtensionInitializationLevel;

typedef struct {
    GDExtensionInitializationLevel minimum_initialization_level;
    void *userdata;
    void (*initialize)(void *userdata, GDExtensionInitializationLevel p_level);
    void (*deinitialize)(void *userdata, GDExtensionInitializationLevel p_level);
} GDExtensionInitialization;

typedef GDExtensionBool (*GDExtensionInitializationFunction)(GDExtensionInterfaceGetProcAddress p_get_proc_address,
                                                             GDExtensionClassLibraryPtr p_library,
                                                             GDExtensionInitialization *r_initialization);

typedef struct {
    uint32_t major;
    uint32_t minor;
    uint32_t patch;
    const char *string;
} GDExtensionGodotVersion;

typedef void (*GDExtensionInterfaceGetGodotVersion)(GDExtensionGodotVersion *r_godot_version);

#ifdef __cplusplus
}
#endif

#endif
