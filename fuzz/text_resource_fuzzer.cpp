#include "fuzz_runtime.h"
#include "scene/resources/text_resource_reader.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>

#include <cstddef>
#include <cstdint>

// A scene or resource file's text; a scene that reads is also instantiated, as loading it in a game would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
    fuzz_runtime();
    const godot::String text = godot::String::utf8(reinterpret_cast<const char *>(p_data), int64_t(p_size));
    const godot::Ref<godot::Resource> resource =
        engine::TextResourceReader("res://fuzz.tscn", godot::ResourceLoader::CACHE_MODE_IGNORE).read(text);
    const godot::Ref<godot::PackedScene> scene = resource;
    if (scene.is_valid()) {
        godot::Node *node = scene->instantiate();
        if (node != nullptr) {
            memdelete(node);
        }
    }
    return 0;
}
