#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The body_* signals of areas and rigid bodies.
void bind_body_signals(const godot::StringName &p_class);

// One shape of a reported body against one of the owner's shapes.
struct ReportedShape {
    godot::RID body_rid;
    uint64_t body_id = 0;
    int32_t body_shape = 0;
    int32_t local_shape = 0;
};

// The bodies an area or a contact-monitoring rigid body has reported, with the shape pairs that touch, as
// the owner node keeps them: entering and leaving shape pairs are emitted as the owner's body_* signals.
class ReportedBodies {
public:
    // p_on_body_exiting is the owner's handler of a reported body's tree_exiting; it gets the body's id bound.
    ReportedBodies(godot::Object &p_owner, const godot::Callable &p_on_body_exiting);
    ReportedBodies(const ReportedBodies &) = delete;
    ReportedBodies &operator=(const ReportedBodies &) = delete;

    // body_entered for a body's first pair, then body_shape_entered; a pair already reported is left alone.
    void shape_entered(const ReportedShape &p_shape);
    // body_exited for a body's last pair, then body_shape_exited.
    void shape_exited(const ReportedShape &p_shape);
    // A reported body leaving the tree is reported as exited at once.
    void body_exiting_tree(uint64_t p_body_id);
    // Drops every body, with body_shape_exited for each pair and then body_exited when asked.
    void clear(bool p_emit_exits);

    godot::TypedArray<godot::Node3D> get_bodies() const;
    bool has_body(const godot::Node *p_body) const;
    bool is_empty() const;

    // A comparison with what touches now: clear the marks, mark each pair still touching (false when it was
    // not reported), then list the unmarked ones.
    void unmark_all();
    bool mark(const ReportedShape &p_shape);
    void append_unmarked(std::vector<ReportedShape> &r_shapes) const;

private:
    struct Pair {
        int32_t body_shape = 0;
        int32_t local_shape = 0;
        bool marked = false;
    };
    struct Body {
        uint64_t id = 0;
        godot::RID rid;
        std::vector<Pair> pairs;
    };

    godot::Object &owner;
    godot::Callable on_body_exiting;
    std::vector<Body> bodies;

    Body *find_body(uint64_t p_id);
    static Pair *find_pair(Body &p_body, int32_t p_body_shape, int32_t p_local_shape);
    void erase_body(Body &p_body, godot::Node *p_node);
    void emit_exits(const Body &p_body, godot::Node *p_node, bool p_body_first);
};

} // namespace engine
