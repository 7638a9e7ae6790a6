/*
 * Places RayCast3D nodes among static bodies and an area and checks both when a ray casts and what
 * it reports. The first test puts a watcher on either side of the ray in the tree to see at which
 * point of the physics frame the result changes. The second hangs one ray after another under the
 * same body and varies its mask, exceptions and hit options from a table. Results are read after
 * physics_frames has run, except where force_raycast_update casts at once.
 */
#include "engine/physics_fixture.h"

#include <godot_cpp/classes/ray_cast3d.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace godot;
using namespace physics_fixture;

namespace {

// Writes what a ray reports at its own _physics_process.
class RayWatcher : public Node {
    GDCLASS(RayWatcher, Node)

public:
    // Not owned, and read without a null check in every physics frame, so it must be set before
    // the first frame runs.
    RayCast3D *ray = nullptr;
    // One entry for each physics frame, oldest first.
    std::vector<bool> seen;

    void _physics_process(double) override { seen.push_back(ray->is_colliding()); }

protected:
    static void _bind_methods() {}
};

class RayCast3DTest : public PhysicsTest {
protected:
    // The class must be registered with the engine before the first memnew(RayWatcher). This
    // constructor runs for every test, hence the once.
    RayCast3DTest() { register_once<RayWatcher>(); }

    // Returns a ray outside the tree, which the caller must add or free. The target is in the
    // ray's own space, so moving or turning the node moves the end point with it.
    RayCast3D *make_ray(const Vector3 &p_position, const Vector3 &p_target) {
        RayCast3D *ray = memnew(RayCast3D);
        ray->set_name("Ray");
        ray->set_position(p_position);
        ray->set_target_position(p_target);
        return ray;
    }
};

TEST_F(RayCast3DTest, SeesWhatIsInFrontOfItInThePhysicsFrame) {
    // The order of the three add calls matters: siblings are processed in tree order, so this
    // watcher still sees the previous frame's result while the one added after the ray sees the
    // new one.
    RayWatcher *before = add(memnew(RayWatcher));
    RayCast3D *ray = add(make_ray(Vector3(1, 2, 0), Vector3(0, -5, 0)));
    RayWatcher *after = add(memnew(RayWatcher));
    before->ray = after->ray = ray;
    physics_frames(1);
    EXPECT_FALSE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), nullptr);

    StaticBody3D *ground = add_ground();
    EXPECT_FALSE(ray->is_colliding()) << "cast in the physics frame only";
    physics_frames(1);
    // Cast on its internal physics processing, at its turn in the tree.
    EXPECT_EQ(before->seen, (std::vector<bool>{false, false}));
    EXPECT_EQ(after->seen, (std::vector<bool>{false, true}));
    ASSERT_TRUE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), ground);
    EXPECT_EQ(ray->get_collider_rid(), ground->get_rid());
    EXPECT_EQ(ray->get_collider_shape(), 0);
    // From (1, 2, 0) the ray reaches down to y = -3 and so crosses the ground's surface at y = 0.
    EXPECT_TRUE(ray->get_collision_point().is_equal_approx(Vector3(1, 0, 0)));
    EXPECT_TRUE(ray->get_collision_normal().is_equal_approx(Vector3(0, 1, 0)));

    // Turned with its node; force_raycast_update casts at once.
    ray->set_rotation(Vector3(0, 0, float(Math_PI)));
    // Half a turn about z makes the target (0, 5, 0), so the ray now runs from y = 2 up to 7, away
    // from the ground.
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding());
    ray->set_rotation(Vector3());
    ray->set_enabled(false);
    EXPECT_FALSE(ray->is_colliding());
    // The ray points down at the ground again, so a cast in this frame would hit; the result stays
    // false because a disabled ray is not cast.
    physics_frames(1);
    EXPECT_FALSE(ray->is_colliding());
}

TEST_F(RayCast3DTest, RespectsMaskExceptionsParentAreasAndHitsFromInside) {
    // Along the ray from y = 10 down, at x = 0.5, z = -0.5: the ray's own body, an area, a crate on layer 2, and
    // triangles at y = 0; a shell on layer 4 round the ray's start.
    const Vector3 column(0.5f, 0, -0.5f);
    StaticBody3D *holder = add(make_object<StaticBody3D>("Holder", column + Vector3(0, 8, 0), box(Vector3(1, 1, 1))));
    add(make_object<Area3D>("Zone", column + Vector3(0, 6, 0), box(Vector3(1, 1, 1))));
    // Layers and masks are bit sets: this is the second bit, so a mask of 1 passes the crate by,
    // and the mask of 3 in the table sees it as well as layer 1.
    add(make_object<StaticBody3D>("Crate", column + Vector3(0, 3, 0), box(Vector3(1, 1, 1))))->set_collision_layer(2);
    StaticBody3D *ground = add(make_object<StaticBody3D>("Ground", Vector3(), floor_mesh(2, 2)));
    add(make_object<StaticBody3D>("Shell", column + Vector3(0, 10, 0), box(Vector3(1, 1, 1))))->set_collision_layer(4);
    physics_frames(1);

    // A null collider means no hit is expected, and height is then unused. Otherwise it is the y
    // of the hit, the top of a box 1 high: the holder at y = 8 is met at 8.5. For the shell it is
    // 10, the ray's own start.
    const struct {
        const char *name;
        uint32_t mask;
        bool exclude_parent, areas, bodies, from_inside, except_ground;
        const char *collider;
        float height;
    } cases[] = {
        {"defaults", 1, true, false, true, false, false, "Ground", 0},
        {"its own body", 1, false, false, true, false, false, "Holder", 8.5f},
        {"crate's layer", 3, true, false, true, false, false, "Crate", 3.5f},
        {"areas too", 1, true, true, true, false, false, "Zone", 6.5f},
        {"areas only", 1, true, true, false, false, false, "Zone", 6.5f},
        {"neither", 1, true, false, false, false, false, nullptr, 0},
        {"ground excepted", 1, true, false, true, false, true, nullptr, 0},
        {"from inside, skipped", 4, true, false, true, false, false, nullptr, 0},
        {"from inside, hit there", 4, true, false, true, true, false, "Shell", 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Relative to the holder at y = 8, so the ray starts at y = 10 and ends at y = -10,
        // passing everything in the column.
        RayCast3D *ray = make_ray(Vector3(0, 2, 0), Vector3(0, -20, 0));
        ray->set_collision_mask(c.mask);
        ray->set_exclude_parent_body(c.exclude_parent);
        ray->set_collide_with_areas(c.areas);
        ray->set_collide_with_bodies(c.bodies);
        ray->set_hit_from_inside(c.from_inside);
        if (c.except_ground) {
            ray->add_exception(ground);
        }
        // Added under the holder itself, because the exclude_parent option concerns the body that
        // is the ray's parent.
        holder->add_child(ray);
        physics_frames(1);
        if (c.collider == nullptr) {
            EXPECT_FALSE(ray->is_colliding());
        } else {
            ASSERT_TRUE(ray->is_colliding());
            EXPECT_EQ(name_of(Object::cast_to<Node>(ray->get_collider())), c.collider);
            EXPECT_TRUE(ray->get_collision_point().is_equal_approx(column + Vector3(0, c.height, 0)))
                << String(ray->get_collision_point()).utf8().get_data();
            // The triangle under the column is the floor's third.
            EXPECT_EQ(ray->get_collision_face_index(), std::string(c.collider) == "Ground" ? 2 : -1);
        }
        // Taking the ray out of the tree hands it back to the test, which must then free it; the
        // next case starts with no other ray under the holder.
        holder->remove_child(ray);
        memdelete(ray);
    }
}

} // namespace
