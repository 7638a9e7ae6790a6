#include "scene/gui/inert_gui_classes.h"

#include "core/object/inert_object.h"

#include <godot_cpp/classes/base_button.hpp>
#include <godot_cpp/classes/control.hpp>

namespace engine {

void register_inert_gui_classes() {
    // Their minimum size would be their texture's, and textures have no size in the layer.
    register_inert_classes<godot::Control>({
        {"Panel", "Control"},
        {"ColorRect", "Control"},
        {"TextureRect", "Control"},
    });
    register_inert_classes<godot::BaseButton>({{"TextureButton", "BaseButton"}});
}

} // namespace engine
