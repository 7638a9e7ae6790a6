/*
 * Keeps a grid of heights and passes it to the physics server's shape whenever it changes. The
 * setters store the new state, then call _update_shape and only then emit_changed, so listeners
 * find the server's shape already up to date. Throughout, map_data holds exactly map_width *
 * map_depth values.
 */
#include <godot_cpp/classes/height_map_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/height_map_data.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

HeightMapShape3D::HeightMapShape3D()
    : Shape3D(engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::HEIGHT_MAP)) {
    // Widening to 64 bits before multiplying keeps large maps from overflowing: 65536 by 65536 no
    // longer fits in 32 bits.
    map_data.resize(int64_t(map_width) * map_depth);
    _update_shape();
}

void HeightMapShape3D::set_map_width(int32_t p_width) {
    ERR_FAIL_COND_MSG(p_width < 1, "HeightMapShape3D map width must be at least 1.");
    _resize(p_width, map_depth);
}

int32_t HeightMapShape3D::get_map_width() const {
    return map_width;
}

void HeightMapShape3D::set_map_depth(int32_t p_depth) {
    ERR_FAIL_COND_MSG(p_depth < 1, "HeightMapShape3D map depth must be at least 1.");
    _resize(map_width, p_depth);
}

int32_t HeightMapShape3D::get_map_depth() const {
    return map_depth;
}

void HeightMapShape3D::set_map_data(const PackedFloat32Array &p_data) {
    // A 3 by 2 map takes exactly 6 heights, so a caller changing both size and heights sets the
    // width and depth first.
    ERR_FAIL_COND_MSG(p_data.size() != int64_t(map_width) * map_depth,
                      "HeightMapShape3D map data must hold map_width * map_depth heights; it is left as it was.");
    map_data = p_data;
    _update_shape();
    emit_changed();
}

PackedFloat32Array HeightMapShape3D::get_map_data() const {
    return map_data;
}

// Heights keep their flat index and are not rearranged for the new width: going from 2 by 2 to 3
// by 2, the old four stay at indices 0 to 3. An unchanged size neither rebuilds the shape nor
// signals.
void HeightMapShape3D::_resize(int32_t p_width, int32_t p_depth) {
    if (p_width == map_width && p_depth == map_depth) {
        return;
    }
    map_width = p_width;
    map_depth = p_depth;
    map_data.resize(int64_t(map_width) * map_depth);
    _update_shape();
    emit_changed();
}

void HeightMapShape3D::_update_shape() {
    // The heights are copied into a new data object, so later edits to map_data reach the server
    // only through another call.
    engine::Shape3DAccess::server_shape(this).set_data(std::make_shared<engine::physics::HeightMapData>(
        map_width, map_depth, std::vector<float>(map_data.begin(), map_data.end())));
}

void HeightMapShape3D::_bind_methods() {
    using Self = HeightMapShape3D;
    ClassDB::bind_method(D_METHOD("set_map_width", "width"), &Self::set_map_width);
    ClassDB::bind_method(D_METHOD("get_map_width"), &Self::get_map_width);
    ClassDB::bind_method(D_METHOD("set_map_depth", "height"), &Self::set_map_depth);
    ClassDB::bind_method(D_METHOD("get_map_depth"), &Self::get_map_depth);
    ClassDB::bind_method(D_METHOD("set_map_data", "data"), &Self::set_map_data);
    ClassDB::bind_method(D_METHOD("get_map_data"), &Self::get_map_data);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "map_width", PROPERTY_HINT_RANGE, "1,100,1,or_greater"), "set_map_width",
                 "get_map_width");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "map_depth", PROPERTY_HINT_RANGE, "1,100,1,or_greater"), "set_map_depth",
                 "get_map_depth");
    // Registered after the dimensions, because its setter accepts only an array that fits them.
    ADD_PROPERTY(PropertyInfo(Variant::PACKED_FLOAT32_ARRAY, "map_data"), "set_map_data", "get_map_data");
}

} // namespace godot
