#include "main/runtime_ui.h"

#include "core/string/print_output.h"
#include "scene/gui/base_button_access.h"

#include <godot_cpp/classes/base_button.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

#include <string>

namespace engine::ui {

namespace {

std::string number(real_t p_value) {
    return godot::String::num(p_value).utf8().get_data();
}

std::string describe(const godot::Rect2 &p_rect) {
    return "(" + number(p_rect.position.x) + ", " + number(p_rect.position.y) + ") size " + number(p_rect.size.x) +
           " x " + number(p_rect.size.y);
}

// Why a player could not see the button on the screen, or "" when they could.
std::string off_screen(const godot::BaseButton &p_button) {
    const godot::Rect2 rect = p_button.get_global_rect();
    if (rect.size.x <= 0 || rect.size.y <= 0) {
        return "its rect " + describe(rect) + " has no size";
    }
    const godot::Rect2 viewport = p_button.get_viewport_rect();
    if (!viewport.intersects(rect)) {
        return "its rect " + describe(rect) + " lies outside its viewport " + describe(viewport);
    }
    return std::string();
}

// Why a player could not click the node, or "" when they could.
std::string refusal(const godot::Node *p_node) {
    if (p_node == nullptr) {
        return "no node is there";
    }
    const auto *button = godot::Object::cast_to<godot::BaseButton>(p_node);
    if (button == nullptr) {
        return std::string("it is a ") + p_node->get_class().utf8().get_data() + ", not a BaseButton";
    }
    if (!button->is_visible_in_tree()) {
        return "it is not visible in the tree";
    }
    if (button->is_disabled()) {
        return "it is disabled";
    }
    if (!button->can_process()) {
        return "it does not process while the tree is paused";
    }
    return off_screen(*button);
}

godot::BaseButton *live_button(uint64_t p_id) {
    return godot::Object::cast_to<godot::BaseButton>(godot::ObjectDB::get_instance(p_id));
}

} // namespace

bool press_button(godot::Node &p_root, const godot::NodePath &p_path) {
    godot::Node *node = p_root.get_node_or_null(p_path);
    const std::string reason = refusal(node);
    if (!reason.empty()) {
        output::emit(output::Kind::Error,
                     std::string("Can't press the button at \"") + godot::String(p_path).utf8().get_data() +
                         "\": " + reason + ".",
                     output::format_location(FUNCTION_STR, __FILE__, __LINE__));
        return false;
    }
    // Handlers may free the button at any step; the click ends there.
    const uint64_t id = node->get_instance_id();
    godot::BaseButton *button = live_button(id);
    if (button->get_focus_mode() != godot::Control::FOCUS_NONE) {
        button->grab_focus();
    }
    if ((button = live_button(id)) != nullptr) {
        BaseButtonAccess::press(*button);
    }
    // A button that left the tree meanwhile gets no release, as the engine drops it as the mouse's target.
    if ((button = live_button(id)) != nullptr && button->is_inside_tree()) {
        BaseButtonAccess::release(*button);
    }
    return true;
}

} // namespace engine::ui
