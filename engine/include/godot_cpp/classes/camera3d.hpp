#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Viewport;

// A viewport shows what its current camera sees; nothing is drawn here, so the projection is only kept.
class Camera3D : public Node3D {
    GDCLASS(Camera3D, Node3D)

public:
    enum ProjectionType {
        PROJECTION_PERSPECTIVE = 0,
        PROJECTION_ORTHOGONAL = 1,
        PROJECTION_FRUSTUM = 2,
    };

    enum KeepAspect {
        KEEP_WIDTH = 0,
        KEEP_HEIGHT = 1,
    };

    static const int NOTIFICATION_BECAME_CURRENT = 50;
    static const int NOTIFICATION_LOST_CURRENT = 51;

    // In the tree, whether the viewport shows this camera; outside, whether it will take over on entering.
    void set_current(bool p_enabled);
    bool is_current() const;
    void make_current();
    // With p_enable_next, another camera of the viewport becomes current if there is one.
    void clear_current(bool p_enable_next = true);

    void set_projection(ProjectionType p_mode);
    ProjectionType get_projection() const;
    void set_keep_aspect_mode(KeepAspect p_mode);
    KeepAspect get_keep_aspect_mode() const;
    // Degrees, from 1 to 179.
    void set_fov(double p_fov);
    double get_fov() const;
    // The orthogonal and frustum projections' size, in metres.
    void set_size(double p_size);
    double get_size() const;
    void set_near(double p_near);
    double get_near() const;
    void set_far(double p_far);
    double get_far() const;
    void set_cull_mask(uint32_t p_mask);
    uint32_t get_cull_mask() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    // The viewport it registered with on entering the world, kept until it leaves.
    Viewport *viewport = nullptr;
    bool current = false;
    ProjectionType projection = PROJECTION_PERSPECTIVE;
    KeepAspect keep_aspect = KEEP_HEIGHT;
    real_t fov = 75.0;
    real_t size = 1.0;
    real_t z_near = 0.05f;
    real_t z_far = 4000.0;
    uint32_t cull_mask = 0xFFFFF;
};

} // namespace godot
