#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A layer of 2D items above or below the others; its visibility is that of the items in it.
class CanvasLayer : public Node {
    GDCLASS(CanvasLayer, Node)

public:
    CanvasLayer();
    ~CanvasLayer() override;

    void set_layer(int32_t p_layer);
    int32_t get_layer() const;
    void set_visible(bool p_visible);
    bool is_visible() const;
    void show();
    void hide();

protected:
    static void _bind_methods();

private:
    int32_t layer = 1;
    bool visible = true;
};

} // namespace godot
