#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/transform3d.hpp>

namespace godot {

class Path3D;

// Places itself on its parent Path3D's curve, at a distance along it, whenever that distance or how it sits on
// the curve changes.
class PathFollow3D : public Node3D {
    GDCLASS(PathFollow3D, Node3D)

public:
    enum RotationMode {
        ROTATION_NONE = 0,
        ROTATION_Y = 1,
        ROTATION_XY = 2,
        ROTATION_XYZ = 3,
        ROTATION_ORIENTED = 4,
    };

    PathFollow3D();

    // The curve's frame (-Z along the curve) turned as far as the rotation mode allows.
    static Transform3D correct_posture(Transform3D p_transform, PathFollow3D::RotationMode p_rotation_mode);

    // Wrapped into the curve's length with loop, clamped to it without.
    void set_progress(double p_progress);
    double get_progress() const;
    // The progress as a share of the curve's length; needs a parent path with a curve of some length.
    void set_progress_ratio(double p_ratio);
    double get_progress_ratio() const;
    // Offsets along the follower's own X and Y, sideways and up on the curve.
    void set_h_offset(double p_h_offset);
    double get_h_offset() const;
    void set_v_offset(double p_v_offset);
    double get_v_offset() const;
    void set_rotation_mode(PathFollow3D::RotationMode p_rotation_mode);
    PathFollow3D::RotationMode get_rotation_mode() const;
    void set_cubic_interpolation(bool p_enabled);
    bool get_cubic_interpolation() const;
    // Faces +Z along the curve instead of -Z.
    void set_use_model_front(bool p_enabled);
    bool is_using_model_front() const;
    void set_loop(bool p_loop);
    bool has_loop() const;
    // Rolls by the curve's tilt.
    void set_tilt_enabled(bool p_enabled);
    bool is_tilt_enabled() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    // The parent while in the tree and a Path3D, else null.
    Path3D *path = nullptr;
    real_t progress = 0;
    real_t h_offset = 0;
    real_t v_offset = 0;
    RotationMode rotation_mode = ROTATION_XYZ;
    bool cubic = true;
    bool use_model_front = false;
    bool loop = true;
    bool tilt_enabled = true;

    void _update_transform();
};

} // namespace godot
