/*
 * Checks which camera a viewport reports as current while cameras enter, leave, are freed and are
 * switched, and how a camera treats projection values outside its limits. The first test is driven
 * by tables: play() passes the steps of a Scenario to run(), which acts on nodes by name, and
 * after a step it compares the viewport's camera and the flags of the cameras in the tree with the
 * expected name. The name-to-node map carries state between steps, so a node must be added before
 * a step uses it. The other tests handle a single camera directly.
 */
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace godot;

namespace {

enum class Op {
    Add,          // a new camera under the node named by `parent` (the root when empty), current as `flag` says
    AddRig,       // a plain Node3D named `name` under the root, for cameras to go under
    Remove,       // out of the tree, kept for later
    Readd,        // back under the root
    Free,         // freed while in the tree
    SetCurrent,   // set_current(flag)
    ClearCurrent, // clear_current(flag)
    MakeCurrent,
};

struct Step {
    Op op;
    const char *name;
    // The viewport's current camera after the step, "" for none.
    const char *current;
    // Left out where false will do. {Op::SetCurrent, "A", "B"} therefore calls set_current(false)
    // on A and expects B to take over.
    bool flag = false;
    const char *parent = "";
};

struct Scenario {
    const char *what;
    std::vector<Step> steps;
};

class CameraTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override { runtime.set_echo(false); }

    // Runs the steps from a viewport without cameras, checks the current camera after each, and frees what it made.
    void play(const Scenario &p_scenario) {
        // The previous scenario's nodes were freed at the end of play(), so their pointers have to
        // go before the checks below walk the map.
        nodes.clear();
        for (size_t i = 0; i < p_scenario.steps.size(); i++) {
            const Step &step = p_scenario.steps[i];
            run(step);
            EXPECT_EQ(name_of(runtime.root()->get_camera_3d()), step.current) << p_scenario.what << ", step " << i;
            for (const auto &[name, node] : nodes) {
                const Camera3D *camera = Object::cast_to<Camera3D>(node);
                // A camera out of the tree keeps its flag: after {Op::Remove, "A", "B"} A still
                // counts itself as current while the viewport shows B, so it is left out of this
                // check.
                if (camera != nullptr && camera->is_inside_tree()) {
                    EXPECT_EQ(camera->is_current(), name == step.current)
                        << p_scenario.what << ", step " << i << ", camera " << name;
                }
            }
        }
        for (const auto &[name, node] : nodes) {
            // A child of a rig is passed over because freeing the rig frees its children. The map
            // goes in name order, so "A" is looked at while "Rig" still exists; a child's name has
            // to sort before its rig's.
            if (node->get_parent() == nullptr || node->get_parent() == runtime.root()) {
                memdelete(node);
            }
        }
    }

private:
    std::map<std::string, Node3D *> nodes;

    static std::string name_of(const Node *p_node) {
        return p_node != nullptr ? String(p_node->get_name()).utf8().get_data() : "";
    }

    Camera3D *camera(const char *p_name) { return Object::cast_to<Camera3D>(nodes.at(p_name)); }

    void run(const Step &p_step) {
        switch (p_step.op) {
        case Op::Add: {
            Camera3D *added = memnew(Camera3D);
            added->set_name(p_step.name);
            added->set_current(p_step.flag);
            nodes[p_step.name] = added;
            // The cast gives both branches a common type, since Window and Node3D pointers do not
            // convert to each other.
            Node *parent = p_step.parent[0] == '\0' ? static_cast<Node *>(runtime.root()) : nodes.at(p_step.parent);
            parent->add_child(added);
            break;
        }
        case Op::AddRig: {
            Node3D *rig = memnew(Node3D);
            rig->set_name(p_step.name);
            nodes[p_step.name] = rig;
            runtime.root()->add_child(rig);
            break;
        }
        case Op::Remove:
            nodes.at(p_step.name)->get_parent()->remove_child(nodes.at(p_step.name));
            break;
        case Op::Readd:
            runtime.root()->add_child(nodes.at(p_step.name));
            break;
        case Op::Free:
            memdelete(nodes.at(p_step.name));
            // play() still walks the map after this step, so the freed pointer must not stay in
            // it.
            nodes.erase(p_step.name);
            break;
        case Op::SetCurrent:
            camera(p_step.name)->set_current(p_step.flag);
            break;
        case Op::ClearCurrent:
            camera(p_step.name)->clear_current(p_step.flag);
            break;
        case Op::MakeCurrent:
            camera(p_step.name)->make_current();
            break;
        }
    }
};

} // namespace

TEST_F(CameraTest, TheViewportShowsOneCurrentCameraAsTheEngineChoosesIt) {
    // Rows read: operation, node, expected current camera, then flag and parent. In the
    // clear_current scenario, clearing A with true hands over to B, and clearing B with false
    // leaves none although A is still there. C then enters without becoming current, since it is
    // not the viewport's first camera, until make_current picks it.
    const Scenario scenarios[] = {
        {"the first camera of a viewport becomes current", {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}}},
        {"a camera that enters as current takes over", {{Op::Add, "A", "A"}, {Op::Add, "B", "B", true}}},
        {"set_current and make_current take over",
         {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}, {Op::SetCurrent, "B", "B", true}, {Op::MakeCurrent, "A", "A"}}},
        {"a current camera that leaves hands over to the earliest one left",
         {{Op::Add, "A", "A"},
          {Op::Add, "B", "A"},
          {Op::Add, "C", "A"},
          {Op::Remove, "A", "B"},
          {Op::Remove, "B", "C"},
          {Op::Remove, "C", ""}}},
        {"a current camera that left takes over again when it comes back",
         {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}, {Op::Remove, "A", "B"}, {Op::Readd, "A", "A"}}},
        {"a camera that left while not current comes back as not current",
         {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}, {Op::Remove, "B", "A"}, {Op::Readd, "B", "A"}}},
        {"clear_current hands over unless told not to; then only a viewport's first camera takes over",
         {{Op::Add, "A", "A"},
          {Op::Add, "B", "A"},
          {Op::ClearCurrent, "A", "B", true},
          {Op::ClearCurrent, "B", "", false},
          {Op::Add, "C", ""},
          {Op::MakeCurrent, "C", "C"}}},
        {"set_current(false) on a camera that is not current changes nothing",
         {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}, {Op::SetCurrent, "B", "A", false}, {Op::SetCurrent, "A", "B"}}},
        {"freeing the current camera hands over",
         {{Op::Add, "A", "A"}, {Op::Add, "B", "A"}, {Op::Free, "A", "B"}, {Op::Free, "B", ""}}},
        {"a camera that leaves with its parent hands over",
         {{Op::AddRig, "Rig", ""},
          {Op::Add, "A", "A", false, "Rig"},
          {Op::Add, "B", "A"},
          {Op::Remove, "Rig", "B"},
          {Op::Readd, "Rig", "A"}}},
    };
    for (const Scenario &scenario : scenarios) {
        play(scenario);
        // Stops at the first leftover, because a camera still in the viewport would keep the next
        // scenario's first one from becoming current.
        ASSERT_EQ(runtime.root()->get_camera_3d(), nullptr) << "left behind by " << scenario.what;
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(CameraTest, OutsideTheTreeACameraOnlyRemembersWhetherItIsToBeCurrent) {
    Camera3D *camera = memnew(Camera3D);
    EXPECT_EQ(runtime.root()->get_camera_3d(), nullptr);
    EXPECT_FALSE(camera->is_current());
    camera->make_current();
    EXPECT_TRUE(camera->is_current());
    camera->clear_current();
    EXPECT_FALSE(camera->is_current());
    camera->set_current(true);
    EXPECT_EQ(runtime.root()->get_camera_3d(), nullptr);

    Node3D *level = memnew(Node3D);
    runtime.root()->add_child(level);
    level->add_child(camera);
    EXPECT_EQ(level->get_viewport()->get_camera_3d(), camera);
    // Taking out the parent takes the camera out of the tree as well, yet its flag stays set, so
    // it would become current again on return.
    runtime.root()->remove_child(level);
    EXPECT_EQ(runtime.root()->get_camera_3d(), nullptr);
    EXPECT_TRUE(camera->is_current());
    memdelete(level);
}

TEST_F(CameraTest, ProjectionSettingsAreKeptWithinTheEngineLimits) {
    Camera3D *camera = memnew(Camera3D);
    camera->set_fov(90);
    // This value and the next lie outside 1 to 179, so both calls log an error and the 90 set
    // before stays.
    camera->set_fov(0.5);
    camera->set_fov(180);
    camera->set_size(0);
    camera->set_near(0.5);
    camera->set_far(100);
    camera->set_projection(Camera3D::PROJECTION_ORTHOGONAL);
    EXPECT_DOUBLE_EQ(camera->get_fov(), 90);
    EXPECT_DOUBLE_EQ(camera->get_size(), 1);
    EXPECT_DOUBLE_EQ(camera->get_near(), 0.5);
    EXPECT_DOUBLE_EQ(camera->get_far(), 100);
    EXPECT_EQ(camera->get("projection"), Variant(int64_t(Camera3D::PROJECTION_ORTHOGONAL)));
    EXPECT_EQ(error_texts(runtime), (std::vector<std::string>{"Condition \"p_fov < 1 || p_fov > 179\" is true.",
                                                              "Condition \"p_fov < 1 || p_fov > 179\" is true.",
                                                              "Condition \"p_size <= 0.00001f\" is true."}));
    memdelete(camera);
}
