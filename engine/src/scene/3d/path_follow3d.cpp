/*
 * Places a node along the curve of its parent Path3D. Most setters store their value and call
 * _update_transform, which samples the curve at the current progress, corrects the rotation, adds
 * model front, tilt and offsets in that order, and sets the local transform. The parent is looked
 * up on entering the tree and dropped on leaving it; in between those times the setters act at
 * once, and otherwise they just store. A ratio is turned into a distance and goes through
 * set_progress, so looping and clamping happen in one place.
 */
#include <godot_cpp/classes/path_follow3d.hpp>

#include "scene/resources/curve3d_access.h"
#include "scene/resources/curve_frame.h"

#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/classes/path3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

namespace godot {

namespace {

// The parent path's curve when it has a length to follow, else null.
const Curve3D *curve_to_follow(const Path3D *p_path) {
    if (p_path == nullptr) {
        return nullptr;
    }
    const Ref<Curve3D> curve = p_path->get_curve();
    // The raw pointer stays good after the local Ref is gone because the path holds its own
    // reference, so use it within the call and don't store it. Ruling out a zero length also lets
    // get_progress_ratio divide by it.
    return curve.is_valid() && curve->get_baked_length() != 0 ? curve.ptr() : nullptr;
}

} // namespace

PathFollow3D::PathFollow3D() = default;

// Replaces the basis by what the rotation mode allows and passes the origin through untouched.
Transform3D PathFollow3D::correct_posture(Transform3D p_transform, PathFollow3D::RotationMode p_rotation_mode) {
    Transform3D corrected = p_transform;
    switch (p_rotation_mode) {
    case ROTATION_NONE:
        corrected.basis = Basis();
        break;
    case ROTATION_ORIENTED:
        // The curve's direction with the world's up, whatever the curve's own up vectors say.
        corrected.basis = engine::frame_along(-p_transform.basis.get_column(2), Vector3(0, 1, 0));
        break;
    case ROTATION_Y:
    case ROTATION_XY:
    case ROTATION_XYZ: {
        // Locks the Euler angles the mode does not allow: roll, and for Y also pitch.
        Vector3 euler = p_transform.basis.orthonormalized().get_euler_yxz();
        // ROTATION_Y meets this test and the next one, so it loses both angles. From (0.3, 1.2,
        // 0.1), Y keeps (0, 1.2, 0), XY keeps (0.3, 1.2, 0) and XYZ keeps all three.
        if (p_rotation_mode == ROTATION_Y) {
            euler.x = 0;
        }
        if (p_rotation_mode != ROTATION_XYZ) {
            euler.z = 0;
        }
        corrected.basis = Basis();
        corrected.basis.set_euler(euler);
        break;
    }
    }
    return corrected;
}

void PathFollow3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // Null when the parent is not a Path3D; the node then keeps whatever transform it has.
        path = Object::cast_to<Path3D>(get_parent());
        // Setters called before this point could not place the node, so their stored values take
        // effect here.
        _update_transform();
        break;
    case NOTIFICATION_EXIT_TREE:
        // Stops later setter calls from reaching a parent the node may no longer have.
        path = nullptr;
        break;
    default:
        break;
    }
}

void PathFollow3D::_update_transform() {
    const Curve3D *curve = curve_to_follow(path);
    if (curve == nullptr) {
        return;
    }
    Transform3D placed;
    // Without rotation just the position is sampled and the basis stays the identity, so model
    // front and tilt have no effect in this mode.
    if (rotation_mode == ROTATION_NONE) {
        placed.origin = curve->sample_baked(progress, cubic);
    } else {
        // The last argument leaves the tilt out of the sampled frame, since correct_posture could
        // strip it again; it is added further down.
        placed = curve->sample_baked_with_rotation(progress, cubic, false);
        // The curve's direction, kept for the tilt, which rolls about it after the posture is corrected.
        const Vector3 tangent = -placed.basis.get_column(2);
        placed = correct_posture(placed, rotation_mode);
        // Negating X and Z is a half turn about Y, so a model whose front is +Z faces along the
        // curve. The tangent was taken before it, so the tilt keeps its sense.
        if (use_model_front) {
            placed.basis.scale_local(Vector3(-1, 1, -1));
        }
        if (tilt_enabled) {
            const real_t tilt = engine::Curve3DAccess::sample_baked_tilt(*curve, progress);
            // The roll is multiplied on the left so that it turns about the tangent in the path's
            // space, not about an axis of the already turned node.
            placed.basis = Basis(tangent, tilt) * placed.basis;
        }
    }
    // Comes last so that the offsets run along the node's axes as the turns above leave them; with
    // ROTATION_NONE those are the path's own axes.
    placed.translate_local(Vector3(h_offset, v_offset, 0));
    set_transform(placed);
}

void PathFollow3D::set_progress(double p_progress) {
    // A rejected value leaves the old progress and placement as they were.
    ERR_FAIL_COND_MSG(!Math::is_finite(p_progress), "The progress of a PathFollow3D must be a finite number.");
    // Kept as given when there is no path or curve, for there is no length to wrap or clamp it to.
    progress = real_t(p_progress);
    if (path == nullptr) {
        return;
    }
    if (path->get_curve().is_valid()) {
        const real_t length = real_t(path->get_curve()->get_baked_length());
        // A zero length must not reach the modulo, so it takes the clamping branch, which gives 0.
        if (loop && length != 0) {
            // The end of the curve stays its end rather than wrapping round to the start.
            progress = Math::fposmod(progress, length);
            // On a curve of length 10, 12 becomes 2 and -3 becomes 7. 10 and 20 both wrap to 0 and
            // are put back to 10, while a requested 0 stays 0.
            if (!Math::is_zero_approx(p_progress) && Math::is_zero_approx(progress)) {
                progress = length;
            }
        } else {
            // On the same curve, 12 becomes 10 and -3 becomes 0.
            progress = CLAMP(progress, real_t(0), length);
        }
    }
    _update_transform();
}

double PathFollow3D::get_progress() const {
    return progress;
}

void PathFollow3D::set_progress_ratio(double p_ratio) {
    ERR_FAIL_NULL_MSG(path, "Can only set progress ratio on a PathFollow3D that is the child of a Path3D which is "
                            "itself part of the scene tree.");
    ERR_FAIL_COND_MSG(path->get_curve().is_null(), "Can't set progress ratio on a PathFollow3D that does not have "
                                                   "a Curve.");
    const double length = path->get_curve()->get_baked_length();
    ERR_FAIL_COND_MSG(length == 0, "Can't set progress ratio on a PathFollow3D that has a 0 length curve.");
    // On a curve of length 8, a ratio of 0.25 gives progress 2. A ratio of 1.5 gives 12, which
    // ends at 4 when looping and at 8 when not.
    set_progress(p_ratio * length);
}

double PathFollow3D::get_progress_ratio() const {
    const Curve3D *curve = curve_to_follow(path);
    // Reads 0 when there is no curve to follow, whatever progress is stored.
    return curve != nullptr ? progress / curve->get_baked_length() : 0;
}

void PathFollow3D::set_h_offset(double p_h_offset) {
    h_offset = real_t(p_h_offset);
    _update_transform();
}

double PathFollow3D::get_h_offset() const {
    return h_offset;
}

void PathFollow3D::set_v_offset(double p_v_offset) {
    v_offset = real_t(p_v_offset);
    _update_transform();
}

double PathFollow3D::get_v_offset() const {
    return v_offset;
}

void PathFollow3D::set_rotation_mode(PathFollow3D::RotationMode p_rotation_mode) {
    rotation_mode = p_rotation_mode;
    _update_transform();
}

PathFollow3D::RotationMode PathFollow3D::get_rotation_mode() const {
    return rotation_mode;
}

void PathFollow3D::set_cubic_interpolation(bool p_enabled) {
    // Does not move the node by itself; the next update samples with the new setting.
    cubic = p_enabled;
}

bool PathFollow3D::get_cubic_interpolation() const {
    return cubic;
}

void PathFollow3D::set_use_model_front(bool p_enabled) {
    use_model_front = p_enabled;
    _update_transform();
}

bool PathFollow3D::is_using_model_front() const {
    return use_model_front;
}

void PathFollow3D::set_loop(bool p_loop) {
    // Read by set_progress alone, so the stored progress is not wrapped or clamped again until
    // that is next called.
    loop = p_loop;
}

bool PathFollow3D::has_loop() const {
    return loop;
}

void PathFollow3D::set_tilt_enabled(bool p_enabled) {
    tilt_enabled = p_enabled;
    _update_transform();
}

bool PathFollow3D::is_tilt_enabled() const {
    return tilt_enabled;
}

void PathFollow3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_progress", "progress"), &PathFollow3D::set_progress);
    ClassDB::bind_method(D_METHOD("get_progress"), &PathFollow3D::get_progress);
    ClassDB::bind_method(D_METHOD("set_h_offset", "h_offset"), &PathFollow3D::set_h_offset);
    ClassDB::bind_method(D_METHOD("get_h_offset"), &PathFollow3D::get_h_offset);
    ClassDB::bind_method(D_METHOD("set_v_offset", "v_offset"), &PathFollow3D::set_v_offset);
    ClassDB::bind_method(D_METHOD("get_v_offset"), &PathFollow3D::get_v_offset);
    ClassDB::bind_method(D_METHOD("set_progress_ratio", "ratio"), &PathFollow3D::set_progress_ratio);
    ClassDB::bind_method(D_METHOD("get_progress_ratio"), &PathFollow3D::get_progress_ratio);
    ClassDB::bind_method(D_METHOD("set_rotation_mode", "rotation_mode"), &PathFollow3D::set_rotation_mode);
    ClassDB::bind_method(D_METHOD("get_rotation_mode"), &PathFollow3D::get_rotation_mode);
    ClassDB::bind_method(D_METHOD("set_cubic_interpolation", "enabled"), &PathFollow3D::set_cubic_interpolation);
    ClassDB::bind_method(D_METHOD("get_cubic_interpolation"), &PathFollow3D::get_cubic_interpolation);
    ClassDB::bind_method(D_METHOD("set_use_model_front", "enabled"), &PathFollow3D::set_use_model_front);
    ClassDB::bind_method(D_METHOD("is_using_model_front"), &PathFollow3D::is_using_model_front);
    ClassDB::bind_method(D_METHOD("set_loop", "loop"), &PathFollow3D::set_loop);
    ClassDB::bind_method(D_METHOD("has_loop"), &PathFollow3D::has_loop);
    ClassDB::bind_method(D_METHOD("set_tilt_enabled", "enabled"), &PathFollow3D::set_tilt_enabled);
    ClassDB::bind_method(D_METHOD("is_tilt_enabled"), &PathFollow3D::is_tilt_enabled);

    // The range guides the editor's slider; or_less and or_greater let values beyond it through,
    // such as negative ones for looping.
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "progress", PROPERTY_HINT_RANGE, "0,10000,0.01,or_less,or_greater,suffix:m"),
        "set_progress", "get_progress");
    // Shown in the editor but not saved, because it is derived from progress and the curve's
    // length.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "progress_ratio", PROPERTY_HINT_RANGE, "0,1,0.0001,or_less,or_greater",
                              PROPERTY_USAGE_EDITOR),
                 "set_progress_ratio", "get_progress_ratio");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "h_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_h_offset",
                 "get_h_offset");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "v_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_v_offset",
                 "get_v_offset");
    // The names stand for the values 0, 1, 2 and so on, so their order must match the enum's.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "rotation_mode", PROPERTY_HINT_ENUM, "None,Y,XY,XYZ,Oriented"),
                 "set_rotation_mode", "get_rotation_mode");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "use_model_front"), "set_use_model_front", "is_using_model_front");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cubic_interp"), "set_cubic_interpolation", "get_cubic_interpolation");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "loop"), "set_loop", "has_loop");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "tilt_enabled"), "set_tilt_enabled", "is_tilt_enabled");

    BIND_ENUM_CONSTANT(ROTATION_NONE);
    BIND_ENUM_CONSTANT(ROTATION_Y);
    BIND_ENUM_CONSTANT(ROTATION_XY);
    BIND_ENUM_CONSTANT(ROTATION_XYZ);
    BIND_ENUM_CONSTANT(ROTATION_ORIENTED);
}

} // namespace godot
