/*
 * Tracks which bodies touch the owner, shape pair by shape pair, and turns a body's first and last
 * pair into body_entered and body_exited. Bodies are held by instance id, so a freed one is found
 * as null instead of as a dangling pointer. The lists are updated before signals go out, because a
 * handler may call back in. While a body is listed, its tree_exiting is connected to the owner's
 * handler, and dropping the entry of a living node disconnects it.
 */
#include "scene/3d/reported_bodies.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace engine {

namespace {

godot::Node *node_of(uint64_t p_id) {
    return godot::Object::cast_to<godot::Node>(godot::ObjectDB::get_instance(p_id));
}

const godot::StringName &tree_exiting() {
    static const godot::StringName name("tree_exiting");
    return name;
}

} // namespace

void bind_body_signals(const godot::StringName &p_class) {
    using godot::PropertyInfo;
    using godot::Variant;
    // The argument order here must match the emit_signal calls below: RID, node, the body's shape,
    // the owner's shape.
    const PropertyInfo body(Variant::OBJECT, "body", godot::PROPERTY_HINT_RESOURCE_TYPE, "Node3D");
    const PropertyInfo body_rid(Variant::RID, "body_rid");
    const PropertyInfo body_shape_index(Variant::INT, "body_shape_index");
    const PropertyInfo local_shape_index(Variant::INT, "local_shape_index");
    godot::ClassDB::add_signal(
        p_class, godot::MethodInfo("body_shape_entered", body_rid, body, body_shape_index, local_shape_index));
    godot::ClassDB::add_signal(
        p_class, godot::MethodInfo("body_shape_exited", body_rid, body, body_shape_index, local_shape_index));
    godot::ClassDB::add_signal(p_class, godot::MethodInfo("body_entered", body));
    godot::ClassDB::add_signal(p_class, godot::MethodInfo("body_exited", body));
}

ReportedBodies::ReportedBodies(godot::Object &p_owner, const godot::Callable &p_on_body_exiting)
    : owner(p_owner), on_body_exiting(p_on_body_exiting) {}

void ReportedBodies::shape_entered(const ReportedShape &p_shape) {
    godot::Node *node = node_of(p_shape.body_id);
    ERR_FAIL_NULL(node);
    Body *body = find_body(p_shape.body_id);
    const bool first = body == nullptr;
    if (first) {
        bodies.push_back(Body{p_shape.body_id, p_shape.body_rid, {}});
        body = &bodies.back();
        // The id is bound because tree_exiting carries no arguments, so the handler could not tell
        // which body is leaving.
        node->connect(tree_exiting(), on_body_exiting.bind(p_shape.body_id));
    } else if (find_pair(*body, p_shape.body_shape, p_shape.local_shape) != nullptr) {
        return;
    }
    // New pairs start unmarked, so one added between unmark_all and append_unmarked is listed as
    // gone unless it is marked too.
    body->pairs.push_back(Pair{p_shape.body_shape, p_shape.local_shape});
    // The bookkeeping is done before any handler runs, so handlers may change it.
    if (first) {
        owner.emit_signal("body_entered", node);
    }
    owner.emit_signal("body_shape_entered", p_shape.body_rid, node, p_shape.body_shape, p_shape.local_shape);
}

void ReportedBodies::shape_exited(const ReportedShape &p_shape) {
    Body *body = find_body(p_shape.body_id);
    if (body == nullptr) {
        return;
    }
    Pair *pair = find_pair(*body, p_shape.body_shape, p_shape.local_shape);
    if (pair == nullptr) {
        return;
    }
    // This leaves pair dangling, and erase_body does the same to body, so rid and last are taken
    // before that. With pairs (0, 0) and (1, 0), losing the first emits just body_shape_exited;
    // losing the second emits body_exited too and forgets the body.
    body->pairs.erase(body->pairs.begin() + (pair - body->pairs.data()));
    const godot::RID rid = body->rid;
    const bool last = body->pairs.empty();
    godot::Node *node = node_of(p_shape.body_id);
    if (last) {
        erase_body(*body, node);
    }
    // A freed body is forgotten without signals, as there is no node to pass on.
    if (node == nullptr) {
        return;
    }
    if (last) {
        owner.emit_signal("body_exited", node);
    }
    owner.emit_signal("body_shape_exited", rid, node, p_shape.body_shape, p_shape.local_shape);
}

void ReportedBodies::body_exiting_tree(uint64_t p_body_id) {
    // The engine reports a body leaving the tree at once, not at the next physics frame.
    Body *body = find_body(p_body_id);
    ERR_FAIL_NULL(body);
    // A copy, since erase_body destroys the entry whose pairs are still to be emitted.
    const Body gone = *body;
    godot::Node *node = node_of(p_body_id);
    erase_body(*body, node);
    emit_exits(gone, node, true);
}

void ReportedBodies::clear(bool p_emit_exits) {
    // The whole list is moved out first, so handlers called below find no bodies left, and clear()
    // makes sure the moved-from vector is empty.
    const std::vector<Body> forgotten = std::move(bodies);
    bodies.clear();
    for (const Body &body : forgotten) {
        godot::Node *node = node_of(body.id);
        if (node == nullptr) {
            continue;
        }
        node->disconnect(tree_exiting(), on_body_exiting);
        if (p_emit_exits) {
            emit_exits(body, node, false);
        }
    }
}

godot::TypedArray<godot::Node3D> ReportedBodies::get_bodies() const {
    godot::TypedArray<godot::Node3D> result;
    for (const Body &body : bodies) {
        if (godot::Node3D *node = godot::Object::cast_to<godot::Node3D>(godot::ObjectDB::get_instance(body.id))) {
            result.push_back(node);
        }
    }
    return result;
}

bool ReportedBodies::has_body(const godot::Node *p_body) const {
    return p_body != nullptr && std::any_of(bodies.begin(), bodies.end(), [p_body](const Body &p_entry) {
               return p_entry.id == p_body->get_instance_id();
           });
}

bool ReportedBodies::is_empty() const {
    return bodies.empty();
}

void ReportedBodies::unmark_all() {
    for (Body &body : bodies) {
        for (Pair &pair : body.pairs) {
            pair.marked = false;
        }
    }
}

bool ReportedBodies::mark(const ReportedShape &p_shape) {
    Body *body = find_body(p_shape.body_id);
    Pair *pair = body != nullptr ? find_pair(*body, p_shape.body_shape, p_shape.local_shape) : nullptr;
    if (pair == nullptr) {
        return false;
    }
    pair->marked = true;
    return true;
}

// Appends without clearing r_shapes. The entries are copies, so they stay valid while shape_exited
// edits the lists. With (0, 0) and (1, 0) reported and only (1, 0) marked, (0, 0) is added.
void ReportedBodies::append_unmarked(std::vector<ReportedShape> &r_shapes) const {
    for (const Body &body : bodies) {
        for (const Pair &pair : body.pairs) {
            if (!pair.marked) {
                r_shapes.push_back(ReportedShape{body.rid, body.id, pair.body_shape, pair.local_shape});
            }
        }
    }
}

// The pointer leads into the vector and is good only until bodies next changes.
ReportedBodies::Body *ReportedBodies::find_body(uint64_t p_id) {
    auto found = std::find_if(bodies.begin(), bodies.end(), [p_id](const Body &p_body) { return p_body.id == p_id; });
    return found != bodies.end() ? &*found : nullptr;
}

ReportedBodies::Pair *ReportedBodies::find_pair(Body &p_body, int32_t p_body_shape, int32_t p_local_shape) {
    auto found = std::find_if(p_body.pairs.begin(), p_body.pairs.end(), [&](const Pair &p_pair) {
        return p_pair.body_shape == p_body_shape && p_pair.local_shape == p_local_shape;
    });
    return found != p_body.pairs.end() ? &*found : nullptr;
}

void ReportedBodies::erase_body(Body &p_body, godot::Node *p_node) {
    if (p_node != nullptr) {
        p_node->disconnect(tree_exiting(), on_body_exiting);
    }
    // The index comes from the address, so p_body must be the listed element and not a copy; the
    // reference is no longer usable afterwards.
    bodies.erase(bodies.begin() + (&p_body - bodies.data()));
}

void ReportedBodies::emit_exits(const Body &p_body, godot::Node *p_node, bool p_body_first) {
    if (p_node == nullptr) {
        return;
    }
    // body_exited comes first when the body leaves the tree and last in clear.
    if (p_body_first) {
        owner.emit_signal("body_exited", p_node);
    }
    for (const Pair &pair : p_body.pairs) {
        owner.emit_signal("body_shape_exited", p_body.rid, p_node, pair.body_shape, pair.local_shape);
    }
    if (!p_body_first) {
        owner.emit_signal("body_exited", p_node);
    }
}

} // namespace engine
