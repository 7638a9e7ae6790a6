#include "burst_dodger.h"
#include "clearance_grid.h"
#include "game_observer.h"
#include "game_record.h"
#include "gate_watch.h"
#include "hud_watcher.h"
#include "open_list.h"
#include "path_follower.h"
#include "route_planner.h"
#include "screen_announcer.h"
#include "solid.h"
#include "win_rate.h"

#include <godot_cpp/variant/basis.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using godot::Basis;
using godot::Transform3D;
using godot::Vector2;
using godot::Vector3;
using host::Solid;
using host::triangle;

// Takes the full size, which Solid stores halved, and a yaw in radians about the vertical axis.
Solid box(Vector3 center, Vector3 size, float yaw = 0.0f) {
    Solid solid;
    solid.kind = Solid::Kind::Box;
    solid.transform = Transform3D(Basis(Vector3(0, 1, 0), yaw), center);
    solid.half_extents = size * 0.5f;
    return solid;
}

Solid sphere(Vector3 center, float radius) {
    Solid solid;
    solid.kind = Solid::Kind::Sphere;
    solid.transform = Transform3D(Basis(), center);
    solid.radius = radius;
    return solid;
}

// A capsule along world X, as a beam lies.
Solid capsule_along_x(Vector3 center, float length, float radius) {
    Solid solid;
    solid.kind = Solid::Kind::Capsule;
    // A capsule's own axis is Y, and a quarter turn of -90 degrees about Z lays it along X.
    solid.transform = Transform3D(Basis(Vector3(0, 0, 1), float(-M_PI / 2)), center);
    solid.radius = radius;
    // Half of the straight part, without the round caps: a length of 20 with radius 0.15 gives 10
    // - 0.15 = 9.85. The length must be at least twice the radius.
    solid.half_height = length * 0.5f - radius;
    return solid;
}

TEST(Solid, TouchesAsTheShapesOverlap) {
    // Spans 0.85 to each side and 1.7 to front and back, with its roof at 0.75 + 0.275 = 1.025.
    // The cases below are measured from these faces.
    const Solid car = box(Vector3(0, 0.75f, 0), Vector3(1.7f, 0.55f, 3.4f));
    struct Case {
        const char *what;
        Solid other;
        bool touches;
    };
    // The misses are narrow. The beam over the roof has its underside at 1.3 - 0.15 = 1.15, above
    // 1.025. The spikes nose to nose begin at 3.6 - 2.1 = 1.5, inside the car's 1.7, and those a
    // little apart at 3.9 - 2.1 = 1.8. The turned spikes share one centre: one turn points their
    // length at the car, the other across its corner.
    const Case cases[] = {
        {"a burst round the car", sphere(Vector3(2, 0.5f, 1), 3.0f), true},
        // Off the corner by half a metre on both sides: 0.707 from its edge.
        {"a burst reaching its corner", sphere(Vector3(0.85f + 0.5f, 0.75f, 1.7f + 0.5f), 0.72f), true},
        {"a burst short of its corner", sphere(Vector3(0.85f + 0.5f, 0.75f, 1.7f + 0.5f), 0.69f), false},
        {"a beam through the car", capsule_along_x(Vector3(0, 0.75f, 1), 20.0f, 0.15f), true},
        {"a beam over the roof", capsule_along_x(Vector3(0, 1.3f, 1), 20.0f, 0.15f), false},
        {"a beam that stops short", capsule_along_x(Vector3(-12, 0.75f, 0), 20.0f, 0.15f), false},
        {"spikes nose to nose", box(Vector3(0, 0.8f, 3.6f), Vector3(2.4f, 1.4f, 4.2f)), true},
        {"spikes a little apart", box(Vector3(0, 0.8f, 3.9f), Vector3(2.4f, 1.4f, 4.2f)), false},
        {"spikes turned into the gap", box(Vector3(2.2f, 0.8f, 2.2f), Vector3(0.5f, 1.4f, 4.0f), float(M_PI / 4)),
         true},
        {"spikes turned away from it", box(Vector3(2.2f, 0.8f, 2.2f), Vector3(0.5f, 1.4f, 4.0f), float(-M_PI / 4)),
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(car.touches(c.other), c.touches) << c.what;
        // The answer must not depend on which of the two solids is asked.
        EXPECT_EQ(c.other.touches(car), c.touches) << c.what << ", the other way round";
    }
}

TEST(Solid, ReachAndHeightFollowTheTurn) {
    const Solid wall = box(Vector3(10, 1.5f, 0), Vector3(1, 3, 100), float(M_PI / 2));
    EXPECT_NEAR(wall.flat_reach().x, 50.0f, 1e-3f);
    // The second component is the reach along world Z. After the quarter turn the 100 long side
    // lies along X and the 1 thick side along Z, hence 50 and 0.5.
    EXPECT_NEAR(wall.flat_reach().y, 0.5f, 1e-3f);
    float low = 0.0f;
    float high = 0.0f;
    wall.vertical_span(low, high);
    EXPECT_NEAR(low, 0.0f, 1e-4f);
    EXPECT_NEAR(high, 3.0f, 1e-4f);
    // The wall's face is at z = 0.5, so a point at z = 4 is 3.5 away.
    EXPECT_NEAR(wall.distance_to(Vector3(10, 1, 4)), 3.5f, 1e-4f);
}

TEST(HudWatcher, GivesTheLinesAddedOnTopOldestFirst) {
    host::HudWatcher hud;
    EXPECT_TRUE(hud.new_lines("").empty());
    EXPECT_EQ(hud.new_lines("Total keys: 1\n"), std::vector<std::string>{"Total keys: 1"});
    EXPECT_TRUE(hud.new_lines("Total keys: 1\n").empty());
    // The HUD puts new lines on top, so the known text is at the bottom. The three lines above it
    // are new and come back reversed, oldest first.
    EXPECT_EQ(hud.new_lines("all keys found!!\nTotal keys: 3\nTotal keys: 2\nTotal keys: 1\n"),
              (std::vector<std::string>{"Total keys: 2", "Total keys: 3", "all keys found!!"}));
    // A new level's HUD starts over.
    EXPECT_EQ(hud.new_lines("Total keys: 1\n"), std::vector<std::string>{"Total keys: 1"});
}

TEST(ScreenAnnouncer, SaysWhenAScreenComesUpAndWhenTheDoorOpens) {
    host::ScreenAnnouncer announcer;
    host::WorldView view;
    view.screen = host::WorldView::Screen::Menu;
    view.level_id = 1;
    // Read off the screen: top to bottom, then left to right, whatever their order in the tree.
    view.buttons = {{"/root/Game/MainMenu/MenuUI/Quit", "Quit", godot::Rect2(40, 300, 200, 50)},
                    {"/root/Game/MainMenu/MenuUI/Drive", "Drive", godot::Rect2(40, 200, 200, 50)},
                    {"/root/Game/MainMenu/MenuUI/Options", "Options", godot::Rect2(260, 200, 200, 50)}};
    EXPECT_EQ(announcer.changed(view), std::optional<std::string>("screen: main menu [Drive | Options | Quit]"));
    EXPECT_EQ(announcer.changed(view), std::nullopt);
    view.screen = host::WorldView::Screen::Level;
    view.level_id = 2;
    view.buttons.clear();
    EXPECT_EQ(announcer.changed(view), std::optional<std::string>("screen: level"));
    view.door_open = true;
    EXPECT_EQ(announcer.changed(view), std::optional<std::string>("the exit door opens"));
    EXPECT_EQ(announcer.changed(view), std::nullopt);
    // A new level of the same kind is another screen, with its door shut.
    view.level_id = 3;
    view.door_open = false;
    EXPECT_EQ(announcer.changed(view), std::optional<std::string>("screen: level"));
}

// The route search's results hang on the open list giving the lowest priority first, and the lowest cell first
// between equal priorities, wherever the entries fall among its bands.
TEST(OpenListTest, PopsByPriorityThenCellWhateverTheOrderOfPushes) {
    using Entry = std::pair<float, int>;
    struct Case {
        const char *what;
        std::vector<Entry> pushes;
        std::vector<Entry> pops;
    };
    // In the far bands case cell 0 has the highest priority value and still comes last, so the
    // cell decides between equal priorities alone. The two largest values must be ordered even
    // beyond the last band.
    const Case cases[] = {
        {"equal priorities by cell", {{2.0f, 9}, {2.0f, 3}, {2.0f, 5}}, {{2.0f, 3}, {2.0f, 5}, {2.0f, 9}}},
        {"one band, apart by little", {{1.1f, 1}, {1.05f, 2}, {1.0f, 3}}, {{1.0f, 3}, {1.05f, 2}, {1.1f, 1}}},
        {"bands far apart and beyond the last",
         {{1e9f, 1}, {0.0f, 2}, {300.0f, 3}, {2e9f, 0}},
         {{0.0f, 2}, {300.0f, 3}, {1e9f, 1}, {2e9f, 0}}},
        {"the same entry twice", {{4.0f, 7}, {4.0f, 7}}, {{4.0f, 7}, {4.0f, 7}}},
    };
    // Shared by all cases, so clear also has to leave the list fit for reuse.
    host::OpenList open;
    for (const Case &c : cases) {
        open.clear();
        for (const Entry &entry : c.pushes) {
            open.push(entry.first, entry.second);
        }
        std::vector<Entry> popped;
        while (!open.empty()) {
            Entry entry;
            open.pop(entry.first, entry.second);
            popped.push_back(entry);
        }
        EXPECT_EQ(popped, c.pops) << c.what;
    }
}

TEST(OpenListTest, APushBelowThePoppedOnesComesOutNext) {
    host::OpenList open;
    open.push(5.0f, 1);
    open.push(9.0f, 2);
    float priority = 0.0f;
    int cell = 0;
    open.pop(priority, cell);
    // Lower than the 5 already popped, so the list has to step back and give this before the
    // waiting 9.
    open.push(0.5f, 3);
    open.pop(priority, cell);
    EXPECT_EQ(std::make_pair(priority, cell), std::make_pair(0.5f, 3));
    open.push(7.0f, 4);
    open.clear();
    EXPECT_TRUE(open.empty());
    open.push(6.0f, 5);
    open.pop(priority, cell);
    EXPECT_EQ(std::make_pair(priority, cell), std::make_pair(6.0f, 5)) << "nothing is left over from before clear";
    EXPECT_TRUE(open.empty());
}

// A field with a wall across the middle and a gap at one end.
class RoutePlannerTest : public ::testing::Test {
protected:
    // The ground's top is at height 0. The wall runs from x = -20 to 12 and is 1 thick, which
    // leaves a gap from 12 to the ground's edge at 20. The order of the members matters: the grid
    // is built from the solids and the planner from the grid.
    std::vector<Solid> statics{box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40)),
                               box(Vector3(-4, 1.5f, 0), Vector3(32, 3, 1))};
    host::ClearanceGrid grid{statics, 0.3f, 1.5f};
    host::RoutePlanner planner{grid};

    // Samples each leg at 21 points, both ends included, because a leg can pass nearer to the wall
    // than its corners do. A route of fewer than two points gives 1e9.
    float closest_to_wall(const std::vector<Vector2> &route) const {
        float closest = 1e9f;
        for (size_t i = 0; i + 1 < route.size(); i++) {
            for (int step = 0; step <= 20; step++) {
                closest = std::min(closest, grid.clearance_at(route[i].lerp(route[i + 1], float(step) / 20.0f)));
            }
        }
        return closest;
    }
};

TEST_F(RoutePlannerTest, TheGroundIsNoObstacleButTheWallIs) {
    EXPECT_GT(grid.clearance_at(Vector2(0, 10)), 9.0f);
    // The wall's face is at 0.5, so 3 - 0.5 = 2.5. A point inside the wall has clearance 0.
    EXPECT_NEAR(grid.clearance_at(Vector2(0, 3)), 2.5f, 1e-3f);
    EXPECT_EQ(grid.clearance_at(Vector2(0, 0)), 0.0f);
}

TEST_F(RoutePlannerTest, GoesRoundTheWallThroughTheGap) {
    const std::vector<Vector2> route = planner.plan(Vector2(-5, -10), Vector2(-5, 10));
    // The straight line crosses the wall, so at least one corner is needed between start and end.
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), Vector2(-5, -10));
    EXPECT_EQ(route.back(), Vector2(-5, 10));
    EXPECT_GT(closest_to_wall(route), 1.4f);
    const bool through_gap = std::any_of(route.begin(), route.end(), [](const Vector2 &p) { return p.x > 12.0f; });
    EXPECT_TRUE(through_gap);
}

TEST_F(RoutePlannerTest, OpenGroundGivesAStraightLine) {
    const std::vector<Vector2> route = planner.plan(Vector2(-15, -10), Vector2(15, -12));
    EXPECT_EQ(route.size(), 2u);
}

TEST_F(RoutePlannerTest, HazardsPushTheRouteAside) {
    const Vector2 from(-15, -8);
    const Vector2 to(15, -8);
    // The hazard sits on the straight line between the ends, which would pass it at distance 0.
    // Emptying the list later must bring the straight route back.
    planner.set_hazards({host::Hazard{Vector2(0, -8), 3.0f, 7.0f, 6.0f}});
    const std::vector<Vector2> route = planner.plan(from, to);
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < route.size(); i++) {
        for (int step = 0; step <= 20; step++) {
            nearest = std::min(nearest, route[i].lerp(route[i + 1], float(step) / 20.0f).distance_to(Vector2(0, -8)));
        }
    }
    EXPECT_GT(nearest, 3.0f);
    planner.set_hazards({});
    EXPECT_EQ(planner.plan(from, to).size(), 2u);
}

// A route from the same start to the same goal is kept while no cell becomes blocked or free, dearer cells or not;
// a blocked cell, or forgetting, makes the planner search again.
TEST_F(RoutePlannerTest, KeepsARouteUntilTheBlockedCellsChange) {
    const Vector2 from(-15, -8);
    const Vector2 to(15, -8);
    ASSERT_EQ(planner.plan(from, to).size(), 2u);
    const host::Hazard costly{Vector2(0, -8), 0.0f, 7.0f, 6.0f};
    planner.set_hazards({costly});
    EXPECT_EQ(planner.plan(from + Vector2(0.5f, 0), to).size(), 2u) << "kept";
    EXPECT_GT(planner.plan(from + Vector2(0, 5), to).size(), 2u) << "another start";
    planner.forget_routes();
    const std::vector<Vector2> detour = planner.plan(from, to);
    EXPECT_GT(detour.size(), 2u) << "forgotten";
    planner.set_hazards({costly, host::Hazard{Vector2(-10, 5), 2.0f, 0.0f, 0.0f}});
    planner.set_hazards({});
    EXPECT_EQ(planner.plan(from, to).size(), 2u) << "blocked cells changed and back";
}

// Faces stand in the way as walls, or lie under the car as floors and ramps; a boundary bounds its side.
TEST(ClearanceGrid, ReadsFacesAndBoundariesAsWallsOrGround) {
    const Solid ground = box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Solid boundary;
    boundary.kind = Solid::Kind::Boundary;
    boundary.normal = Vector3(-1, 0, 0);
    boundary.offset = -15.0f; // solid beyond x = 15
    const host::ClearanceGrid grid({ground, triangle(Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3(0, 3, 0)), // a wall
                                    triangle(Vector3(-5, 0, 8), Vector3(5, 0, 8), Vector3(0, 2, 14)),        // a ramp
                                    boundary},
                                   0.3f, 1.5f);
    EXPECT_NEAR(grid.clearance_at(Vector2(0, 3)), 3.0f, 0.01f);
    EXPECT_GT(grid.clearance_at(Vector2(0, 11)), 5.0f);
    EXPECT_NEAR(grid.clearance_at(Vector2(12, 11)), 3.0f, 0.01f);
}

// A wall made of faces, as a CSG root gives it, is solid inside: a metre thick, its middle has no clearance, and
// the ground either side has its distance to the faces.
TEST(ClearanceGrid, TheInsideOfAWallOfFacesHasNoClearance) {
    // Two faces of a wall along x, a metre thick, each wound to face out (clockwise seen from the front).
    const host::ClearanceGrid grid({box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40)),
                                    triangle(Vector3(-10, 0, 0.5f), Vector3(0, 3, 0.5f), Vector3(10, 0, 0.5f)),
                                    triangle(Vector3(-10, 0, -0.5f), Vector3(10, 0, -0.5f), Vector3(0, 3, -0.5f))},
                                   0.3f, 1.5f);
    EXPECT_EQ(grid.clearance_at(Vector2(0, 0)), 0.0f);
    EXPECT_NEAR(grid.clearance_at(Vector2(0, 2.5f)), 2.0f, 0.01f);
    EXPECT_NEAR(grid.clearance_at(Vector2(0, -2.5f)), 2.0f, 0.01f);
}

// A moving body's cells follow it: where it was they get their own clearance back.
TEST(ClearanceGrid, MovingBodiesChangeOnlyTheCellsRoundThem) {
    const host::ClearanceGrid still({box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40))}, 0.3f, 1.5f);
    host::ClearanceGrid grid({box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40))}, 0.3f, 1.5f);
    const Vector2 here(-10.5f, 0.5f);
    const Vector2 there(10.5f, 0.5f);
    grid.place_moving({box(Vector3(-10, 1, 0), Vector3(4, 2, 1))});
    EXPECT_LT(grid.clearance(*grid.cell_of(here)), 0.1f);
    grid.place_moving({box(Vector3(10, 1, 0), Vector3(4, 2, 1)), box(Vector3(11, 1, 0), Vector3(4, 2, 1))});
    EXPECT_EQ(grid.clearance(*grid.cell_of(here)), still.clearance(*still.cell_of(here)));
    EXPECT_LT(grid.clearance(*grid.cell_of(there)), 0.1f);
    grid.place_moving({});
    for (int cell = 0; cell < grid.cell_count(); cell++) {
        ASSERT_EQ(grid.clearance(cell), still.clearance(cell)) << cell;
    }
}

// The car turns at about 0.75 rad/s: a point beside it is met only at the speed whose circle passes it.
TEST(PathFollower, AGoalInsideTheTurningCircleAsksForTheSpeedWhoseCircleMeetsIt) {
    const Vector2 heading(0.0f, 1.0f);
    const struct {
        Vector2 point;
        float tolerance;
        float low;
        float high;
    } cases[] = {
        {Vector2(0.0f, 20.0f), 1.5f, 34.0f, 34.0f}, // straight ahead: no limit
        {Vector2(1.0f, -8.0f), 1.5f, 34.0f, 34.0f}, // behind, within reach of the line
        {Vector2(6.0f, 0.0f), 1.5f, 2.8f, 2.85f},   // abeam: radius (36 - 2.25) / 9
        {Vector2(10.0f, 10.0f), 0.0f, 7.4f, 7.6f},  // a quarter circle of radius 10
    };
    for (const auto &goal : cases) {
        const float speed = host::PathFollower::reaching_speed(Vector2(), heading, goal.point, goal.tolerance);
        EXPECT_GE(speed, goal.low) << goal.point.x << ", " << goal.point.y;
        EXPECT_LE(speed, goal.high) << goal.point.x << ", " << goal.point.y;
    }
}

// A gate that lifts out of the car's band is waited for, not driven round: it is open for as long as it stayed up
// the time before, and a body that never leaves the band stays an obstacle.
TEST(GateWatch, LearnsHowLongAGateStaysUpAndKeepsMovingWallsInTheWay) {
    host::GateWatch watch(0.3f, 1.5f);
    const Solid wall = box(Vector3(0, 1.5f, 10), Vector3(10, 3, 1));
    const auto at = [&](float lift) { return std::vector<Solid>{box(Vector3(0, 1.5f + lift, 0), Vector3(10, 3, 1)), wall}; };
    watch.watch(at(0.0f), 0.0);
    EXPECT_EQ(watch.obstacles().size(), 2u);
    EXPECT_TRUE(watch.gates(0.0).empty());
    // Up at 1 s: a gate now, but how long it stays up is not known yet.
    watch.watch(at(3.5f), 1.0);
    ASSERT_EQ(watch.gates(1.0).size(), 1u);
    EXPECT_FALSE(watch.gates(1.0)[0].open_for);
    ASSERT_EQ(watch.obstacles().size(), 1u);
    EXPECT_EQ(watch.obstacles()[0].transform.origin, wall.transform.origin);
    // Down at 4 s, after 3 s up; up again at 7 s.
    watch.watch(at(0.0f), 4.0);
    EXPECT_FALSE(watch.gates(4.0)[0].open_for);
    EXPECT_EQ(watch.obstacles().size(), 1u);
    watch.watch(at(3.5f), 7.0);
    ASSERT_TRUE(watch.gates(8.0)[0].open_for);
    EXPECT_DOUBLE_EQ(*watch.gates(8.0)[0].open_for, 2.0);
    EXPECT_LT(*watch.gates(10.5)[0].open_for, 0.0);
}

TEST(PathFollower, FindsHowFarAlongTheRouteItPassesASolid) {
    host::PathFollower follower;
    follower.follow({Vector2(0, 0), Vector2(0, 20), Vector2(20, 20)});
    const host::ClearanceGrid grid({box(Vector3(0, -0.5f, 0), Vector3(80, 1, 80))}, 0.3f, 1.5f);
    follower.guide(Vector2(0, 2), Vector2(0, 1), 5.0f, grid);
    // From 2 m along the first leg: 18 m to the corner, then to a metre short of the gate's face at x = 9.5.
    const Solid gate = box(Vector3(10, 1.5f, 20), Vector3(1, 3, 6));
    const std::optional<float> to_gate = follower.distance_to({gate}, 1.0f, 30.0f);
    ASSERT_TRUE(to_gate);
    EXPECT_NEAR(*to_gate, 18.0f + 8.5f, 0.6f);
    EXPECT_FALSE(follower.distance_to({gate}, 1.0f, 25.0f));
    EXPECT_FALSE(follower.distance_to({box(Vector3(10, 1.5f, 5), Vector3(1, 3, 1))}, 1.0f, 30.0f));
}

// A car at speed whose keys take it into a burst gets keys that keep it out; with none ahead it keeps its own.
TEST(BurstDodger, SteersOrSlowsOutOfABurstAndLeavesClearDrivingAlone) {
    const host::ClearanceGrid grid({box(Vector3(0, -0.5f, 0), Vector3(200, 1, 200))}, 0.3f, 1.5f);
    host::CarView car;
    car.forward = Vector3(0, 0, 1);
    car.left = Vector3(1, 0, 0);
    car.forward_speed = 12.0f;
    host::Controls straight;
    straight.accelerate = true;
    EXPECT_FALSE(host::BurstDodger::dodge(car, straight, {}, 0.0, grid));
    // Straight ahead, bursting as the car gets there.
    const std::vector<host::Burst> ahead{host::Burst{Vector2(0.0f, 10.0f), 0.6, 1.1}};
    const std::optional<host::Controls> dodged = host::BurstDodger::dodge(car, straight, ahead, 0.0, grid);
    ASSERT_TRUE(dodged);
    EXPECT_TRUE(dodged->left || dodged->right || !dodged->accelerate);
    // Far to the side it is no danger.
    EXPECT_FALSE(host::BurstDodger::dodge(car, straight, {host::Burst{Vector2(30.0f, 10.0f), 0.6, 1.1}}, 0.0, grid));
}

// Points the grid has no cell for: not numbers, or so far out that a cell index would overflow.
TEST_F(RoutePlannerTest, PointsOffEveryCellAreRefusedOrClampedNeverIndexed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector2 &point : {Vector2(nan, 0), Vector2(0, nan), Vector2(inf, 0), Vector2(-inf, -inf)}) {
        EXPECT_FALSE(grid.cell_of(point).has_value()) << point.x << "," << point.y;
        EXPECT_EQ(grid.sampled_clearance(point), 0.0f) << point.x << "," << point.y;
        EXPECT_EQ(grid.clearance_at(point), 0.0f) << point.x << "," << point.y;
        EXPECT_TRUE(planner.plan(Vector2(0, -10), point).empty());
        EXPECT_TRUE(planner.plan(point, Vector2(0, -10)).empty());
    }
    // Far out, but numbers: the nearest cell of the grid's edge.
    EXPECT_EQ(grid.cell_of(Vector2(1e30f, -1e30f)), grid.cell_of(Vector2(20, -20)));
    EXPECT_EQ(grid.sampled_clearance(Vector2(-1e30f, 1e30f)), grid.sampled_clearance(Vector2(-19.5f, 19.5f)));
    EXPECT_EQ(planner.plan(Vector2(-15, -10), Vector2(1e30f, -10)).size(), 2u);
    planner.set_hazards({host::Hazard{Vector2(nan, 0), 3.0f, 7.0f, 6.0f}, host::Hazard{Vector2(1e30f, 0), 3, 7, 6}});
    EXPECT_EQ(planner.plan(Vector2(-15, -10), Vector2(15, -12)).size(), 2u);
}

// A shape nowhere in the world neither moves the grid's bounds nor blocks a cell.
TEST(ClearanceGrid, ShapesOutsideTheWorldAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Solid> statics{box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40)),
                                     box(Vector3(nan, 1, 0), Vector3(1, 3, 1)),
                                     box(Vector3(1e30f, 1, 0), Vector3(1, 3, 1))};
    const host::ClearanceGrid grid(statics, 0.3f, 1.5f);
    EXPECT_EQ(grid.cell_size(), 1.0f);
    EXPECT_EQ(grid.width(), 40);
    EXPECT_GT(grid.clearance_at(Vector2(0, 0)), 100.0f);
}

TEST(GameRecord, ADestroyedCarTookItsFifthHitSeenOrNot) {
    host::GameRecord game;
    game.hits.resize(2);
    game.outcome = host::Outcome::ExitReached;
    EXPECT_EQ(game.hits_taken(), 2);
    game.outcome = host::Outcome::CarDestroyed;
    // A destroyed car counts at least five hits, so two recorded become 5, while six recorded stay
    // 6.
    EXPECT_EQ(game.hits_taken(), 5);
    game.hits.resize(6);
    EXPECT_EQ(game.hits_taken(), 6);
    game.keys = {host::KeyRecord{1, Vector3(), 0.0, 3.0}, host::KeyRecord{2, Vector3(), 0.0, std::nullopt}};
    // The second key has no value in its last field, so it does not count as found.
    EXPECT_EQ(game.keys_found(), 1);
}

// Enemies that vanish right after a roof beam reached them count as its kills; others that vanish do not.
TEST(GameObserver, CountsTheEnemiesARoofBeamDestroys) {
    host::GameObserver observer;
    host::LevelLayout layout;
    layout.level_id = 7;
    host::WorldView view;
    view.screen = host::WorldView::Screen::Level;
    view.level_id = 7;
    view.has_car = true;
    const auto frame = [&](double now) { EXPECT_FALSE(observer.observe(view, layout, now)); };
    frame(0.0);

    view.enemy_cars = {host::Thing{10, Vector3(0, 0, 10)}, host::Thing{11, Vector3(20, 0, 10)}};
    host::DroneView drone;
    drone.id = 12;
    drone.position = Vector3(-3, 3, 5);
    view.drones = {drone};
    view.roof_beams = {host::BeamView{20, Vector3(0, 2.8f, 1), Vector3(0, 0.5f, 11)}};
    frame(0.1);
    // The beam stays on the car that got away; the far car goes by another cause.
    view.enemy_cars = {};
    view.drones = {drone};
    frame(0.2);
    EXPECT_EQ(observer.current().roof_turret_kills, 1);
    view.roof_beams = {};
    view.drones = {};
    frame(0.3);
    EXPECT_EQ(observer.current().roof_turret_kills, 1);
}

// Figures of the Wilson score interval worked by hand.
TEST(WinRate, TheWilsonIntervalAtNinetyFivePercent) {
    struct Case {
        int wins;
        int games;
        double low;
        double high;
    };
    for (const Case &c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                          Case{15, 20, 0.5313, 0.8881}, Case{1, 1, 0.2065, 1.0}, Case{0, 0, 0.0, 1.0}}) {
        const host::WinRate rate = host::WinRate::of(c.wins, c.games);
        EXPECT_NEAR(rate.low, c.low, 1e-4) << c.wins << " of " << c.games;
        EXPECT_NEAR(rate.high, c.high, 1e-4) << c.wins << " of " << c.games;
        EXPECT_DOUBLE_EQ(rate.rate, c.games > 0 ? double(c.wins) / c.games : 0.0);
    }
}

} // namespace
