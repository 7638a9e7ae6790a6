/*
 * Holds a scene as a SceneState record, which pack fills from live nodes and instantiate turns
 * into new ones.
 */
#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>

namespace godot {

class Node;
class SceneState;

class PackedScene : public Resource {
    GDCLASS(PackedScene, Resource)

public:
    enum GenEditState {
        GEN_EDIT_STATE_DISABLED,
        GEN_EDIT_STATE_INSTANCE,
        GEN_EDIT_STATE_MAIN,
        GEN_EDIT_STATE_MAIN_INHERITED,
    };

    PackedScene();
    // Out of line because releasing the Ref needs the complete SceneState, which is only declared
    // here.
    ~PackedScene() override;

    // Records p_path and the nodes below it that it owns.
    Error pack(Node *p_path);
    Node *instantiate(GenEditState p_edit_state = GEN_EDIT_STATE_DISABLED) const;
    bool can_instantiate() const;
    Ref<SceneState> get_state() const;

protected:
    static void _bind_methods();

private:
    Ref<SceneState> state;
};

} // namespace godot
