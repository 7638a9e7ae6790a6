#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Lays its children out in rows of `columns` cells, h_separation and v_separation apart: a column is as wide as
// its widest child's minimum and a row as high as its highest; columns (rows) with an expanding child share the
// space left equally, except where that share is below their minimum.
class GridContainer : public Container {
    GDCLASS(GridContainer, Container)

public:
    GridContainer();
    ~GridContainer() override;

    Vector2 _get_minimum_size() const override;

    void set_columns(int32_t p_columns);
    int32_t get_columns() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    int32_t columns = 1;

    void _resort();
};

} // namespace godot
