/*
 * Reduces a tree of CSG nodes to one triangle surface, held by the topmost CSG shape. A change
 * calls _make_dirty, which marks the shape and its CSG ancestors and queues one deferred
 * _update_shape on the root. That update pulls brushes down the tree through _get_brush, where a
 * shape combines its own brush with those of its visible children and caches the result. The root
 * then copies the triangles into a mesh and, while it has a static body, into that body's
 * collision shape. The parent_shape pointer, kept by the parenting notifications, decides which
 * shape acts as root.
 */
#include <godot_cpp/classes/csg_shape3d.hpp>

#include "scene/3d/collision_layer_values.h"
#include "scene/3d/csg_boolean.h"
#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/array_mesh.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

// Union is the default branch, so a value outside the enum also merges as a union.
engine::csg::Operation boolean_of(CSGShape3D::Operation p_operation) {
    switch (p_operation) {
    case CSGShape3D::OPERATION_INTERSECTION:
        return engine::csg::Operation::INTERSECTION;
    case CSGShape3D::OPERATION_SUBTRACTION:
        return engine::csg::Operation::SUBTRACTION;
    default:
        return engine::csg::Operation::UNION;
    }
}

const char *name_of(CSGShape3D::Operation p_operation) {
    return p_operation == CSGShape3D::OPERATION_INTERSECTION ? "intersected with" : "subtracted from";
}

// What a merge that could not be done leaves out, named by the shapes involved.
void report_merge(engine::csg::MergeOutcome p_outcome, const CSGShape3D &p_parent, const CSGShape3D &p_child) {
    const String child = String(p_child.get_name());
    const String parent = String(p_parent.get_name());
    const String what = String("'") + child + "' " + name_of(p_child.get_operation()) + " '" + parent + "'";
    switch (p_outcome) {
    case engine::csg::MergeOutcome::RIGHT_NOT_SOLID:
    case engine::csg::MergeOutcome::LEFT_NOT_SOLID: {
        // The child is the right operand and the parent's side is the left one, so the outcome
        // tells whose name the message has to give as the open shape.
        const String open = p_outcome == engine::csg::MergeOutcome::RIGHT_NOT_SOLID ? child : parent;
        ERR_PRINT(String("CSG shape '") + open +
                  "' is not a closed solid (its surface is open, not a manifold, or crosses itself), so " + what +
                  " is left out.");
        break;
    }
    case engine::csg::MergeOutcome::NOT_MANIFOLD:
        ERR_PRINT(what + String(" would leave solids that meet only along an edge or at a point, so it is left out."));
        break;
    default:
        break;
    }
}

} // namespace

// Without this the node gets no NOTIFICATION_LOCAL_TRANSFORM_CHANGED, and moving a child would
// leave its parent's result as it was.
CSGShape3D::CSGShape3D() {
    set_notify_local_transform(true);
}

CSGShape3D::~CSGShape3D() {
    _free_collision();
}

// A shape under a node that is not a CSG shape counts as a root too, since the cast in
// NOTIFICATION_PARENTED then gives null.
bool CSGShape3D::is_root_shape() const {
    return parent_shape == nullptr;
}

void CSGShape3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_PARENTED:
        parent_shape = Object::cast_to<CSGShape3D>(get_parent());
        if (parent_shape != nullptr) {
            // A child has no result of its own to show: its triangles go into the root's. Dropping
            // the mesh makes get_meshes return an empty array from here on.
            root_faces.clear();
            root_mesh.unref();
        }
        // A new shape builds; one that joins a CSG parent rebuilds that parent's root.
        if (brush == nullptr || parent_shape != nullptr) {
            // A shape that already has a brush and is put under a plain node skips this and keeps
            // its cached result.
            _make_dirty();
        }
        last_visible = is_visible();
        break;
    case NOTIFICATION_UNPARENTED:
        if (!is_root_shape()) {
            // Its old root rebuilds without it, and it becomes a root of its own.
            _make_dirty(true);
        }
        // Cleared after the call above, which still needs the pointer to reach the old root. The
        // deferred update runs later, finds no parent and builds this shape as a root.
        parent_shape = nullptr;
        break;
    case NOTIFICATION_VISIBILITY_CHANGED:
        // Only its own flag counts: a hidden child is left out of its parent.
        if (!is_root_shape() && last_visible != is_visible()) {
            // Hiding or showing a child does not alter its own brush, so its cache stays and the
            // parent alone combines again.
            parent_shape->_make_dirty();
        }
        last_visible = is_visible();
        break;
    case NOTIFICATION_LOCAL_TRANSFORM_CHANGED:
        if (!is_root_shape()) {
            // The parent applies the child's transform when it gathers operands, so the child's
            // cached brush, which is in its own space, remains valid after a move.
            parent_shape->_make_dirty();
        }
        break;
    case NOTIFICATION_CHILD_ORDER_CHANGED:
        // Children combine in tree order.
        _make_dirty();
        break;
    case NOTIFICATION_TRANSFORM_CHANGED:
        if (root_body.is_valid()) {
            // The server's body does not follow the node by itself. Its transform is set at
            // creation and then again here after each move.
            engine::physics::PhysicsServer::get_singleton().get_body(root_body)->set_transform(get_global_transform());
        }
        if (follows_global_transform) {
            _make_dirty();
        }
        break;
    case NOTIFICATION_ENTER_TREE:
        if (use_collision && is_root_shape()) {
            _create_collision();
            // The body's triangles come with the update.
            _make_dirty();
        }
        break;
    case NOTIFICATION_EXIT_TREE:
        // The body sits in the space of the world being left. Entering a tree again makes a new
        // one.
        _free_collision();
        break;
    default:
        break;
    }
}

void CSGShape3D::_make_dirty(bool p_parent_removing) {
    // Deferred, so that a burst of changes builds once, and so that a shape being removed is by then a root.
    if ((p_parent_removing || is_root_shape()) && !dirty) {
        // The dirty flag of a root also means that an update is queued, so further changes before
        // it runs queue nothing more. The call goes by name and needs the binding made in
        // _bind_methods.
        call_deferred("_update_shape");
    }
    if (!is_root_shape()) {
        parent_shape->_make_dirty();
    }
    // Set last, because the test at the top reads the old value to tell whether an update has to
    // be queued.
    dirty = true;
}

// The base shape has no geometry of its own. A class that does not override this yields just what
// its children combine to.
engine::csg::Brush CSGShape3D::_build_brush() {
    return engine::csg::Brush();
}

// Returns the cached brush while nothing has changed, and otherwise rebuilds it from the leaves
// up, clearing the dirty flag of the shapes it visits. The reference points into the cache, so it
// holds until the next rebuild replaces the brush.
const engine::csg::Brush &CSGShape3D::_get_brush() {
    if (!dirty && brush != nullptr) {
        return *brush;
    }
    std::vector<engine::csg::Operand> operands;
    std::vector<const CSGShape3D *> children;
    for (int32_t i = 0; i < get_child_count(); i++) {
        auto *child = Object::cast_to<CSGShape3D>(get_child(i));
        // A hidden child is not even evaluated. It keeps its dirty flag, and showing it again
        // marks this shape dirty through the visibility notification.
        if (child == nullptr || !child->is_visible()) {
            continue;
        }
        // The child's brush is brought into this shape's space by its local transform, with this
        // shape's snap rather than the child's. The two lists grow together, so an index means the
        // same child in both.
        operands.push_back({boolean_of(child->get_operation()),
                            child->_get_brush().transformed(child->get_transform(), double(snap))});
        children.push_back(child);
    }
    std::vector<engine::csg::MergeOutcome> outcomes;
    brush = std::make_unique<engine::csg::Brush>(engine::csg::combine(_build_brush(), operands, outcomes));
    // Pairs outcomes with children by index, which relies on combine giving its outcomes in
    // operand order, with no more of them than there are operands.
    for (size_t i = 0; i < outcomes.size(); i++) {
        report_merge(outcomes[i], *this, *children[i]);
    }
    dirty = false;
    return *brush;
}

// The deferred call can arrive after the shape has gained a CSG parent. It then does nothing, as
// the root above builds the result. With a clean brush, the cached one is used and the mesh and
// collision faces are written afresh.
void CSGShape3D::_update_shape() {
    if (!is_root_shape()) {
        return;
    }
    root_faces = _get_brush().get_faces();
    _update_root_mesh();
    _update_collision_faces();
}

// One surface of flat-shaded triangles: nothing draws it, so no materials, UVs or tangents.
void CSGShape3D::_update_root_mesh() {
    // A new mesh is made on each update, so one handed out earlier by get_meshes is left
    // unchanged. An empty result leaves a mesh without surfaces.
    root_mesh.instantiate();
    if (root_faces.empty()) {
        return;
    }
    PackedVector3Array vertices;
    PackedVector3Array normals;
    vertices.resize(int64_t(root_faces.size()));
    normals.resize(int64_t(root_faces.size()));
    for (size_t i = 0; i + 2 < root_faces.size(); i += 3) {
        // The cross product gives the side from which the corners run clockwise, the engine's
        // front side. Corners (0,0,0), (1,0,0), (0,0,1) give (0,1,0). A triangle without area gets
        // a zero normal.
        const Vector3 normal =
            (root_faces[i] - root_faces[i + 2]).cross(root_faces[i] - root_faces[i + 1]).normalized();
        for (size_t corner = i; corner < i + 3; corner++) {
            vertices.set(int64_t(corner), root_faces[corner]);
            normals.set(int64_t(corner), normal);
        }
    }
    Array arrays;
    // The mesh expects one slot for each array type. Slots left null mean that the surface lacks
    // that data.
    arrays.resize(Mesh::ARRAY_MAX);
    arrays[Mesh::ARRAY_VERTEX] = vertices;
    arrays[Mesh::ARRAY_NORMAL] = normals;
    root_mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, arrays);
}

// The result is a flat list of transform and mesh in turn. The transform is the identity because
// the mesh is already in the root's own space.
Array CSGShape3D::get_meshes() const {
    Array meshes;
    if (root_mesh.is_valid()) {
        meshes.push_back(Transform3D());
        meshes.push_back(root_mesh);
    }
    return meshes;
}

// ---- collision ----

// One static body of the final triangles, as the engine makes it: the shape's own instance is what rays and
// contacts report.
void CSGShape3D::_create_collision() {
    // The world and space are checked before anything is made, so a failure leaves root_body
    // invalid and nothing to free. The shape starts without triangles; callers mark the CSG shape
    // dirty so that _update_collision_faces fills it.
    const Ref<World3D> world = get_world_3d();
    ERR_FAIL_COND(world.is_null());
    engine::physics::PhysicsServer &server = engine::physics::PhysicsServer::get_singleton();
    engine::physics::Space *space = server.get_space(world->get_space());
    ERR_FAIL_NULL(space);
    root_collision_shape.instantiate();
    root_body = server.body_create(engine::physics::BodyMode::STATIC);
    engine::physics::Body *body = server.get_body(root_body);
    body->set_instance_id(get_instance_id());
    body->set_collision_layer(collision_layer);
    body->set_collision_mask(collision_mask);
    body->add_shape(&engine::Shape3DAccess::server_shape(root_collision_shape.ptr()), Transform3D(), false);
    // Placed before it joins the space, so that it enters at the node's position and not at the
    // origin.
    body->set_transform(get_global_transform());
    space->add_object(body);
    _update_transform_notification();
}

void CSGShape3D::_free_collision() {
    if (!root_body.is_valid()) {
        return;
    }
    // The body was given the address of the server's shape, so it goes first and the reference
    // that keeps the shape is dropped after it. With no body the method returns early, which lets
    // the destructor call it again after the tree was left.
    engine::physics::PhysicsServer::get_singleton().free(root_body);
    root_body = RID();
    root_collision_shape.unref();
    _update_transform_notification();
}

void CSGShape3D::_set_follows_global_transform(bool p_follows) {
    follows_global_transform = p_follows;
    _update_transform_notification();
}

// Two separate needs share one engine flag. Deciding it here from both keeps the removal of the
// body from silencing a shape that still follows its global transform, and the other way round.
void CSGShape3D::_update_transform_notification() {
    set_notify_transform(root_body.is_valid() || follows_global_transform);
}

void CSGShape3D::_update_collision_faces() {
    // There is no collision shape while collision is off, outside a tree, or on a child shape.
    if (root_collision_shape.is_null()) {
        return;
    }
    PackedVector3Array faces;
    faces.resize(int64_t(root_faces.size()));
    for (size_t i = 0; i < root_faces.size(); i++) {
        faces.set(int64_t(i), root_faces[i]);
    }
    root_collision_shape->set_faces(faces);
}

// ---- properties ----

void CSGShape3D::set_operation(Operation p_operation) {
    operation = p_operation;
    // The operation is read by the parent when it gathers operands, so the mark has to travel up
    // to it. On a root the value has no effect on the result.
    _make_dirty();
}

CSGShape3D::Operation CSGShape3D::get_operation() const {
    return operation;
}

void CSGShape3D::set_snap(float p_snap) {
    snap = p_snap;
    _make_dirty();
}

float CSGShape3D::get_snap() const {
    return snap;
}

void CSGShape3D::set_calculate_tangents(bool p_enabled) {
    calculate_tangents = p_enabled;
}

bool CSGShape3D::is_calculating_tangents() const {
    return calculate_tangents;
}

// Returning on an unchanged value keeps a second body from being made over the first. Outside a
// tree the flag is just stored, and NOTIFICATION_ENTER_TREE makes the body later.
void CSGShape3D::set_use_collision(bool p_enabled) {
    if (use_collision == p_enabled) {
        return;
    }
    use_collision = p_enabled;
    if (!is_inside_tree() || !is_root_shape()) {
        return;
    }
    if (use_collision) {
        _create_collision();
        _make_dirty();
    } else {
        _free_collision();
    }
}

bool CSGShape3D::is_using_collision() const {
    return use_collision;
}

void CSGShape3D::set_collision_layer(uint32_t p_layer) {
    collision_layer = p_layer;
    // Without a body the value waits in the field, where _create_collision reads it.
    if (root_body.is_valid()) {
        engine::physics::PhysicsServer::get_singleton().get_body(root_body)->set_collision_layer(p_layer);
    }
}

uint32_t CSGShape3D::get_collision_layer() const {
    return collision_layer;
}

void CSGShape3D::set_collision_mask(uint32_t p_mask) {
    collision_mask = p_mask;
    if (root_body.is_valid()) {
        engine::physics::PhysicsServer::get_singleton().get_body(root_body)->set_collision_mask(p_mask);
    }
}

uint32_t CSGShape3D::get_collision_mask() const {
    return collision_mask;
}

void CSGShape3D::set_collision_layer_value(int32_t p_layer_number, bool p_value) {
    // Works out the whole mask with one bit changed and passes it through the setter, so that an
    // existing body is updated as well.
    set_collision_layer(engine::with_collision_layer_value(collision_layer, p_layer_number, p_value));
}

bool CSGShape3D::get_collision_layer_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_layer, p_layer_number);
}

void CSGShape3D::set_collision_mask_value(int32_t p_layer_number, bool p_value) {
    set_collision_mask(engine::with_collision_layer_value(collision_mask, p_layer_number, p_value));
}

bool CSGShape3D::get_collision_mask_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_mask, p_layer_number);
}

void CSGShape3D::set_collision_priority(double p_priority) {
    collision_priority = p_priority;
}

double CSGShape3D::get_collision_priority() const {
    return collision_priority;
}

void CSGShape3D::_bind_methods() {
    using Self = CSGShape3D;
    // Bound because _make_dirty defers this method by its name.
    ClassDB::bind_method(D_METHOD("_update_shape"), &Self::_update_shape);
    ClassDB::bind_method(D_METHOD("is_root_shape"), &Self::is_root_shape);
    ClassDB::bind_method(D_METHOD("get_meshes"), &Self::get_meshes);
    ClassDB::bind_method(D_METHOD("set_operation", "operation"), &Self::set_operation);
    ClassDB::bind_method(D_METHOD("get_operation"), &Self::get_operation);
    ClassDB::bind_method(D_METHOD("set_snap", "snap"), &Self::set_snap);
    ClassDB::bind_method(D_METHOD("get_snap"), &Self::get_snap);
    ClassDB::bind_method(D_METHOD("set_use_collision", "operation"), &Self::set_use_collision);
    ClassDB::bind_method(D_METHOD("is_using_collision"), &Self::is_using_collision);
    ClassDB::bind_method(D_METHOD("set_collision_layer", "layer"), &Self::set_collision_layer);
    ClassDB::bind_method(D_METHOD("get_collision_layer"), &Self::get_collision_layer);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "mask"), &Self::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &Self::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_collision_mask_value", "layer_number", "value"),
                         &Self::set_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_collision_mask_value", "layer_number"), &Self::get_collision_mask_value);
    ClassDB::bind_method(D_METHOD("set_collision_layer_value", "layer_number", "value"),
                         &Self::set_collision_layer_value);
    ClassDB::bind_method(D_METHOD("get_collision_layer_value", "layer_number"), &Self::get_collision_layer_value);
    ClassDB::bind_method(D_METHOD("set_collision_priority", "priority"), &Self::set_collision_priority);
    ClassDB::bind_method(D_METHOD("get_collision_priority"), &Self::get_collision_priority);
    ClassDB::bind_method(D_METHOD("set_calculate_tangents", "enabled"), &Self::set_calculate_tangents);
    ClassDB::bind_method(D_METHOD("is_calculating_tangents"), &Self::is_calculating_tangents);

    // The hint names are matched to enum values by position, so their order has to follow that of
    // the enum.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "operation", PROPERTY_HINT_ENUM, "Union,Intersection,Subtraction"),
                 "set_operation", "get_operation");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "snap", PROPERTY_HINT_RANGE, "0.000001,1,0.000001,suffix:m"), "set_snap",
                 "get_snap");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "calculate_tangents"), "set_calculate_tangents",
                 "is_calculating_tangents");
    ADD_GROUP("Collision", "collision_");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "use_collision"), "set_use_collision", "is_using_collision");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_layer", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_layer",
                 "get_collision_layer");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_mask",
                 "get_collision_mask");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "collision_priority"), "set_collision_priority",
                 "get_collision_priority");

    BIND_ENUM_CONSTANT(OPERATION_UNION);
    BIND_ENUM_CONSTANT(OPERATION_INTERSECTION);
    BIND_ENUM_CONSTANT(OPERATION_SUBTRACTION);
}

} // namespace godot
