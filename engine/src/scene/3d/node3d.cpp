/*
 * Keeps a node's local transform as the source of truth and derives the rest on demand: Euler
 * angles and scale are cached beside the basis, the global transform per node. A local change goes
 * through _local_transform_changed, which marks the branch's global transforms stale and then
 * notifies it; nothing is multiplied until get_global_transform is called, and that brings the
 * ancestors up to date first. The global setters convert to local space and take the same path.
 * parent_3d and children_3d link nodes only while they are in the tree, and both the transform and
 * the visibility walks follow them.
 */
#include <godot_cpp/classes/node3d.hpp>

#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace godot {

namespace {

Vector3 degrees_to_radians(const Vector3 &p_degrees) {
    return Vector3(Math::deg_to_rad(p_degrees.x), Math::deg_to_rad(p_degrees.y), Math::deg_to_rad(p_degrees.z));
}

Vector3 radians_to_degrees(const Vector3 &p_radians) {
    return Vector3(Math::rad_to_deg(p_radians.x), Math::rad_to_deg(p_radians.y), Math::rad_to_deg(p_radians.z));
}

// Euler angles of the rotation part alone, with a mirroring scale taken out first.
Vector3 normalized_euler(const Basis &p_basis) {
    Basis rotation = p_basis.orthonormalized();
    // Mirrored on x, diag(-1, 1, 1) has determinant -1; negating all three axes leaves diag(1, -1,
    // -1), a half turn about x. Basis::get_scale likewise gives its sign to all three axes, here
    // (-1, -1, -1), so angles and scale still multiply back to the same basis.
    if (rotation.determinant() < 0) {
        rotation.scale(Vector3(-1, -1, -1));
    }
    return rotation.get_euler();
}

} // namespace

void Node3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // A parent that is not a Node3D leaves parent_3d null, so the local transform is then the
        // global one, and neither moves nor hiding further up reach this node.
        parent_3d = Object::cast_to<Node3D>(get_parent());
        if (parent_3d != nullptr) {
            parent_3d->children_3d.push_back(this);
        }
        // Set on this node alone: parents enter the tree before their children, so descendants set
        // their own flag in turn. Without it a reparented node could keep the global transform
        // from its old place.
        global_dirty = true;
        notification(NOTIFICATION_ENTER_WORLD);
        break;
    case NOTIFICATION_EXIT_TREE:
        notification(NOTIFICATION_EXIT_WORLD, true);
        if (parent_3d != nullptr) {
            std::vector<Node3D *> &siblings = parent_3d->children_3d;
            // erase needs a real element; there is one, because entering the tree pushed this same
            // pointer.
            siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        }
        parent_3d = nullptr;
        break;
    default:
        break;
    }
}

// ---- local transform ----

void Node3D::set_transform(const Transform3D &p_local) {
    local_transform = p_local;
    // Angles and scale are only marked stale, so frequent moves do not pay for a decomposition
    // nobody reads.
    euler_and_scale_dirty = true;
    _local_transform_changed();
}

Transform3D Node3D::get_transform() const {
    return local_transform;
}

// The cached angles and scale stay valid, as they depend on the basis and not the origin.
void Node3D::set_position(const Vector3 &p_position) {
    local_transform.origin = p_position;
    _local_transform_changed();
}

Vector3 Node3D::get_position() const {
    return local_transform.origin;
}

void Node3D::set_basis(const Basis &p_basis) {
    local_transform.basis = p_basis;
    euler_and_scale_dirty = true;
    _local_transform_changed();
}

Basis Node3D::get_basis() const {
    return local_transform.basis;
}

void Node3D::set_quaternion(const Quaternion &p_quaternion) {
    // The basis is about to be rebuilt from rotation and scale, so the present scale has to be
    // read out of it first or it would be lost.
    _update_euler_and_scale();
    local_transform.basis.set_quaternion_scale(p_quaternion, scale);
    euler_and_scale_dirty = true;
    _local_transform_changed();
}

Quaternion Node3D::get_quaternion() const {
    return local_transform.basis.get_rotation_quaternion();
}

void Node3D::set_rotation(const Vector3 &p_euler_radians) {
    // Refreshes the scale that goes back into the basis, and clears the stale flag so that the
    // angles stored next survive: set x to 7 radians and get_rotation returns 7, not the 0.717
    // left after a full turn.
    _update_euler_and_scale();
    euler_rotation = p_euler_radians;
    _rebuild_basis_from_euler_and_scale();
}

Vector3 Node3D::get_rotation() const {
    _update_euler_and_scale();
    return euler_rotation;
}

void Node3D::set_rotation_degrees(const Vector3 &p_euler_degrees) {
    set_rotation(degrees_to_radians(p_euler_degrees));
}

Vector3 Node3D::get_rotation_degrees() const {
    return radians_to_degrees(get_rotation());
}

void Node3D::set_scale(const Vector3 &p_scale) {
    // Once the angles are cached they no longer depend on the scaled basis, so scaling to 0 and
    // back to 1 keeps the rotation, unless the basis is replaced in between.
    _update_euler_and_scale();
    scale = p_scale;
    _rebuild_basis_from_euler_and_scale();
}

Vector3 Node3D::get_scale() const {
    _update_euler_and_scale();
    return scale;
}

// Has to run before scale or euler_rotation is used. Both are read from the basis together, so one
// flag covers them; being caches, they may change in const getters.
void Node3D::_update_euler_and_scale() const {
    if (!euler_and_scale_dirty) {
        return;
    }
    scale = local_transform.basis.get_scale();
    euler_rotation = normalized_euler(local_transform.basis);
    euler_and_scale_dirty = false;
}

void Node3D::_rebuild_basis_from_euler_and_scale() {
    local_transform.basis.set_euler_scale(euler_rotation, scale);
    _local_transform_changed();
}

void Node3D::_local_transform_changed() {
    if (notify_local_transform && is_inside_tree()) {
        notification(NOTIFICATION_LOCAL_TRANSFORM_CHANGED);
    }
    _propagate_transform_changed();
}

void Node3D::_propagate_transform_changed() {
    // Mark the whole branch first, so a handler reading any global transform sees the new one.
    _mark_branch_dirty();
    // Runs on each move, even when the branch was dirty already: the flag says that a cached value
    // is stale, not that handlers have been told.
    if (is_inside_tree()) {
        _notify_branch_transform_changed();
    }
}

// Recursive rather than through a work list: this runs for every moved body in every physics step. A dirty
// node's whole branch is dirty already (a node computes its global transform only after its parent's).
void Node3D::_mark_branch_dirty() {
    // Ten moves with no global read in between walk the branch once at most; the others stop here.
    if (global_dirty) {
        return;
    }
    global_dirty = true;
    for (Node3D *child : children_3d) {
        child->_mark_branch_dirty();
    }
}

void Node3D::_notify_branch_transform_changed() {
    // ignore_notification mutes this node alone; the walk still goes on to the children, whose
    // global transforms have changed too.
    if (notify_transform && !ignore_notification) {
        // Taken before the call, because once a handler has freed the node neither its id nor
        // children_3d may be touched.
        const uint64_t id = get_instance_id();
        notification(NOTIFICATION_TRANSFORM_CHANGED);
        if (ObjectDB::get_instance(id) == nullptr) {
            return; // freed by a handler
        }
    }
    // Children are read by index each time, so a handler that changes them cannot derail the walk.
    for (size_t c = 0; c < children_3d.size(); c++) {
        children_3d[c]->_notify_branch_transform_changed();
    }
}

// ---- global transform ----

void Node3D::set_global_transform(const Transform3D &p_global) {
    // The parent's inverse takes the global value into the parent's space: with the parent at (10,
    // 0, 0), a global origin of (12, 0, 0) becomes a local one of (2, 0, 0). The parent's scale is
    // undone too, so it must not be 0 on any axis.
    set_transform(parent_3d != nullptr ? parent_3d->get_global_transform().affine_inverse() * p_global : p_global);
}

Transform3D Node3D::get_global_transform() const {
    ERR_FAIL_COND_V(!is_inside_tree(), Transform3D());
    // The recursion climbs to the nearest clean ancestor and multiplies back down, cleaning each
    // node on the way: a parent at (10, 0, 0) and a local origin of (2, 0, 0) give (12, 0, 0). A
    // node is thus cleaned only after its ancestors, which lets _mark_branch_dirty stop early.
    if (global_dirty) {
        global_transform = parent_3d != nullptr ? parent_3d->get_global_transform() * local_transform : local_transform;
        global_dirty = false;
    }
    return global_transform;
}

void Node3D::set_global_position(const Vector3 &p_position) {
    Transform3D global = get_global_transform();
    global.origin = p_position;
    set_global_transform(global);
}

Vector3 Node3D::get_global_position() const {
    return get_global_transform().origin;
}

void Node3D::set_global_basis(const Basis &p_basis) {
    Transform3D global = get_global_transform();
    global.basis = p_basis;
    set_global_transform(global);
}

Basis Node3D::get_global_basis() const {
    return get_global_transform().basis;
}

void Node3D::set_global_rotation(const Vector3 &p_euler_radians) {
    Transform3D global = get_global_transform();
    global.basis.set_euler(p_euler_radians);
    set_global_transform(global);
}

Vector3 Node3D::get_global_rotation() const {
    return get_global_transform().basis.get_euler();
}

Node3D *Node3D::get_parent_node_3d() const {
    return parent_3d;
}

Ref<World3D> Node3D::get_world_3d() const {
    ERR_FAIL_COND_V(!is_inside_tree(), Ref<World3D>());
    const Viewport *viewport = get_viewport();
    ERR_FAIL_NULL_V(viewport, Ref<World3D>());
    return viewport->find_world_3d();
}

// ---- helpers over the transforms ----

void Node3D::rotate(const Vector3 &p_axis, double p_angle) {
    Transform3D local = get_transform();
    local.basis.rotate(p_axis, real_t(p_angle));
    set_transform(local);
}

void Node3D::rotate_object_local(const Vector3 &p_axis, double p_angle) {
    Transform3D local = get_transform();
    // Multiplies on the other side from rotate, so the axis is in the node's own space: after a
    // quarter turn about z, its x axis is the parent's y axis.
    local.basis.rotate_local(p_axis, real_t(p_angle));
    set_transform(local);
}

void Node3D::rotate_x(double p_angle) {
    rotate(Vector3(1, 0, 0), p_angle);
}
void Node3D::rotate_y(double p_angle) {
    rotate(Vector3(0, 1, 0), p_angle);
}
void Node3D::rotate_z(double p_angle) {
    rotate(Vector3(0, 0, 1), p_angle);
}

void Node3D::translate(const Vector3 &p_offset) {
    Transform3D local = get_transform();
    // The offset runs along the node's own axes and is scaled with them: at scale 2, (1, 0, 0)
    // moves the node 2 units in its parent's space.
    local.translate_local(p_offset);
    set_transform(local);
}

void Node3D::global_translate(const Vector3 &p_offset) {
    Transform3D global = get_global_transform();
    global.origin += p_offset;
    set_global_transform(global);
}

void Node3D::look_at(const Vector3 &p_target, const Vector3 &p_up) {
    ERR_FAIL_COND_MSG(!is_inside_tree(), "Node not inside tree. Use look_at_from_position() instead.");
    const Vector3 origin = get_global_transform().origin;
    ERR_FAIL_COND_MSG(origin.is_equal_approx(p_target),
                      "Node origin and target are in the same position, look_at() failed.");
    ERR_FAIL_COND_MSG(p_up.is_zero_approx(), "The up vector can't be zero, look_at() failed.");
    // With up at (0, 1, 0) and the target straight above, the cross product is zero and nothing
    // fixes the roll about the view direction.
    ERR_FAIL_COND_MSG(p_up.cross(p_target - origin).is_zero_approx(),
                      "Up vector and direction between node origin and target are aligned, look_at() failed.");
    // looking_at gives a basis without scale, which replaces the old one, so the local scale is
    // kept aside and put back afterwards. The -Z axis ends up facing the target: from the origin,
    // a target of (0, 0, -5) gives no rotation.
    const Vector3 original_scale = get_scale();
    set_global_transform(Transform3D(Basis::looking_at(p_target - origin, p_up), origin));
    set_scale(original_scale);
}

// For a node at (10, 0, 0) with scale 2 and no rotation, the global point (14, 0, 0) is (2, 0, 0)
// here, and to_global leads back.
Vector3 Node3D::to_local(const Vector3 &p_global_point) const {
    return get_global_transform().affine_inverse().xform(p_global_point);
}

Vector3 Node3D::to_global(const Vector3 &p_local_point) const {
    return get_global_transform().xform(p_local_point);
}

// ---- notifications ----

void Node3D::set_notify_transform(bool p_enabled) {
    notify_transform = p_enabled;
}
bool Node3D::is_transform_notification_enabled() const {
    return notify_transform;
}
void Node3D::set_notify_local_transform(bool p_enabled) {
    notify_local_transform = p_enabled;
}
bool Node3D::is_local_transform_notification_enabled() const {
    return notify_local_transform;
}
void Node3D::set_ignore_transform_notification(bool p_ignore) {
    ignore_notification = p_ignore;
}

// ---- visibility ----

void Node3D::set_visible(bool p_visible) {
    // Setting the same value again sends nothing. A real change notifies even under a hidden
    // parent, where is_visible_in_tree stays false throughout.
    if (visible == p_visible) {
        return;
    }
    visible = p_visible;
    if (is_inside_tree()) {
        _propagate_visibility_changed();
    }
}

bool Node3D::is_visible() const {
    return visible;
}

bool Node3D::is_visible_in_tree() const {
    // One hidden ancestor is enough. A parent that is not a Node3D ends the walk, so hiding beyond
    // it does not count.
    for (const Node3D *node = this; node != nullptr; node = node->parent_3d) {
        if (!node->visible) {
            return false;
        }
    }
    return true;
}

void Node3D::show() {
    set_visible(true);
}
void Node3D::hide() {
    set_visible(false);
}

void Node3D::_propagate_visibility_changed() {
    notification(NOTIFICATION_VISIBILITY_CHANGED);
    emit_signal("visibility_changed");
    // By index, so a handler that changes the children cannot derail the walk.
    for (size_t c = 0; c < children_3d.size(); c++) {
        // A hidden child's branch was not visible before and is not now, so nothing changes for
        // it: with A over hidden B over C, hiding A notifies A alone.
        if (children_3d[c]->visible) {
            children_3d[c]->_propagate_visibility_changed();
        }
    }
}

// The properties below find their accessors by the names bound here, so renaming a bound method
// means changing the strings in both places.
void Node3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_transform", "local"), &Node3D::set_transform);
    ClassDB::bind_method(D_METHOD("get_transform"), &Node3D::get_transform);
    ClassDB::bind_method(D_METHOD("set_position", "position"), &Node3D::set_position);
    ClassDB::bind_method(D_METHOD("get_position"), &Node3D::get_position);
    ClassDB::bind_method(D_METHOD("set_basis", "basis"), &Node3D::set_basis);
    ClassDB::bind_method(D_METHOD("get_basis"), &Node3D::get_basis);
    ClassDB::bind_method(D_METHOD("set_quaternion", "quaternion"), &Node3D::set_quaternion);
    ClassDB::bind_method(D_METHOD("get_quaternion"), &Node3D::get_quaternion);
    ClassDB::bind_method(D_METHOD("set_rotation", "euler_radians"), &Node3D::set_rotation);
    ClassDB::bind_method(D_METHOD("get_rotation"), &Node3D::get_rotation);
    ClassDB::bind_method(D_METHOD("set_rotation_degrees", "euler_degrees"), &Node3D::set_rotation_degrees);
    ClassDB::bind_method(D_METHOD("get_rotation_degrees"), &Node3D::get_rotation_degrees);
    ClassDB::bind_method(D_METHOD("set_scale", "scale"), &Node3D::set_scale);
    ClassDB::bind_method(D_METHOD("get_scale"), &Node3D::get_scale);
    ClassDB::bind_method(D_METHOD("set_global_transform", "global"), &Node3D::set_global_transform);
    ClassDB::bind_method(D_METHOD("get_global_transform"), &Node3D::get_global_transform);
    ClassDB::bind_method(D_METHOD("set_global_position", "position"), &Node3D::set_global_position);
    ClassDB::bind_method(D_METHOD("get_global_position"), &Node3D::get_global_position);
    ClassDB::bind_method(D_METHOD("set_global_basis", "basis"), &Node3D::set_global_basis);
    ClassDB::bind_method(D_METHOD("get_global_basis"), &Node3D::get_global_basis);
    ClassDB::bind_method(D_METHOD("set_global_rotation", "euler_radians"), &Node3D::set_global_rotation);
    ClassDB::bind_method(D_METHOD("get_global_rotation"), &Node3D::get_global_rotation);
    ClassDB::bind_method(D_METHOD("get_parent_node_3d"), &Node3D::get_parent_node_3d);
    ClassDB::bind_method(D_METHOD("get_world_3d"), &Node3D::get_world_3d);
    ClassDB::bind_method(D_METHOD("rotate", "axis", "angle"), &Node3D::rotate);
    ClassDB::bind_method(D_METHOD("rotate_object_local", "axis", "angle"), &Node3D::rotate_object_local);
    ClassDB::bind_method(D_METHOD("rotate_x", "angle"), &Node3D::rotate_x);
    ClassDB::bind_method(D_METHOD("rotate_y", "angle"), &Node3D::rotate_y);
    ClassDB::bind_method(D_METHOD("rotate_z", "angle"), &Node3D::rotate_z);
    ClassDB::bind_method(D_METHOD("translate", "offset"), &Node3D::translate);
    ClassDB::bind_method(D_METHOD("global_translate", "offset"), &Node3D::global_translate);
    ClassDB::bind_method(D_METHOD("look_at", "target", "up"), &Node3D::look_at, DEFVAL(Vector3(0, 1, 0)));
    ClassDB::bind_method(D_METHOD("to_local", "global_point"), &Node3D::to_local);
    ClassDB::bind_method(D_METHOD("to_global", "local_point"), &Node3D::to_global);
    ClassDB::bind_method(D_METHOD("set_notify_transform", "enable"), &Node3D::set_notify_transform);
    ClassDB::bind_method(D_METHOD("is_transform_notification_enabled"), &Node3D::is_transform_notification_enabled);
    ClassDB::bind_method(D_METHOD("set_notify_local_transform", "enable"), &Node3D::set_notify_local_transform);
    ClassDB::bind_method(D_METHOD("is_local_transform_notification_enabled"),
                         &Node3D::is_local_transform_notification_enabled);
    ClassDB::bind_method(D_METHOD("set_ignore_transform_notification", "enabled"),
                         &Node3D::set_ignore_transform_notification);
    ClassDB::bind_method(D_METHOD("set_visible", "visible"), &Node3D::set_visible);
    ClassDB::bind_method(D_METHOD("is_visible"), &Node3D::is_visible);
    ClassDB::bind_method(D_METHOD("is_visible_in_tree"), &Node3D::is_visible_in_tree);
    ClassDB::bind_method(D_METHOD("show"), &Node3D::show);
    ClassDB::bind_method(D_METHOD("hide"), &Node3D::hide);

    // Only transform and visible are stored; the rest are views of the transform.
    ADD_PROPERTY(
        PropertyInfo(Variant::TRANSFORM3D, "transform", PROPERTY_HINT_NONE, "suffix:m", PROPERTY_USAGE_NO_EDITOR),
        "set_transform", "get_transform");
    // PROPERTY_USAGE_NONE leaves a property reachable from scripts but neither stored nor shown in
    // the inspector.
    ADD_PROPERTY(
        PropertyInfo(Variant::TRANSFORM3D, "global_transform", PROPERTY_HINT_NONE, "suffix:m", PROPERTY_USAGE_NONE),
        "set_global_transform", "get_global_transform");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "position", PROPERTY_HINT_NONE, "suffix:m", PROPERTY_USAGE_EDITOR),
                 "set_position", "get_position");
    // The value is in radians; radians_as_degrees makes the inspector show it in degrees, the unit
    // of the range given here, so 1.5708 appears as 90.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "rotation", PROPERTY_HINT_RANGE,
                              "-360,360,0.1,or_less,or_greater,radians_as_degrees", PROPERTY_USAGE_EDITOR),
                 "set_rotation", "get_rotation");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "rotation_degrees", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_rotation_degrees", "get_rotation_degrees");
    ADD_PROPERTY(
        PropertyInfo(Variant::QUATERNION, "quaternion", PROPERTY_HINT_HIDE_QUATERNION_EDIT, "", PROPERTY_USAGE_EDITOR),
        "set_quaternion", "get_quaternion");
    ADD_PROPERTY(PropertyInfo(Variant::BASIS, "basis", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR), "set_basis",
                 "get_basis");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "scale", PROPERTY_HINT_LINK, "", PROPERTY_USAGE_EDITOR), "set_scale",
                 "get_scale");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "global_position", PROPERTY_HINT_NONE, "suffix:m", PROPERTY_USAGE_NONE),
                 "set_global_position", "get_global_position");
    ADD_PROPERTY(PropertyInfo(Variant::BASIS, "global_basis", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_global_basis", "get_global_basis");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "global_rotation", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_global_rotation", "get_global_rotation");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "visible"), "set_visible", "is_visible");

    ADD_SIGNAL(MethodInfo("visibility_changed"));
}

} // namespace godot
