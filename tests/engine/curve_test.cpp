/*
 * Checks how Curve samples, sorts, links tangents and copies itself, with expected values worked
 * out by hand from the cubic Bezier form. Most tests build their curve through make_curve, then
 * query it by offset; the sorting, tangent and loading tests start from an empty curve because
 * they check what single calls return or change. The fixture keeps a runtime alive around each
 * test and ends by requiring an empty error log, so a test also fails if one of its calls logs an
 * error, even when its values are right.
 */
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/curve.hpp>

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

using namespace godot;

namespace {

struct CurvePoint {
    Vector2 position;
    double left_tangent;
    double right_tangent;
};

// The binding's curve values are doubles.
static_assert(std::is_same_v<decltype(std::declval<Curve &>().sample(0.0)), double>);
static_assert(std::is_same_v<decltype(std::declval<Curve &>().get_point_left_tangent(0)), double>);

// Adds the points in list order without naming tangent modes, so the tangents given are used under
// add_point's defaults. An empty list gives a valid curve with no points.
Ref<Curve> make_curve(const std::vector<CurvePoint> &p_points) {
    Ref<Curve> curve;
    curve.instantiate();
    for (const CurvePoint &point : p_points) {
        curve->add_point(point.position, point.left_tangent, point.right_tangent);
    }
    return curve;
}

class CurveTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    CurveTest() { runtime.set_echo(false); }
    // The log is read here because the runtime member still exists while this body runs. EXPECT is
    // needed, as ASSERT returns from its function and does not compile in a destructor.
    ~CurveTest() override { EXPECT_TRUE(error_texts(runtime).empty()); }
};

TEST_F(CurveTest, SampleFollowsTheBezierSegmentsAndHoldsTheEndValues) {
    // Falling from 1 to 0 over [0.2, 0.8]: the inner control values are 1 + 0.2 * 3 and 0 - 0.2 * -1.
    const std::vector<CurvePoint> falling = {{{0.2f, 1}, 0, 3}, {{0.8f, 0}, -1, 0}};
    // Up and down again with flat tangents: each segment is 3t^2 - 2t^3 or its mirror.
    const std::vector<CurvePoint> hill = {{{0, 0}, 0, 0}, {{0.5f, 1}, 0, 0}, {{1, 0}, 0, 0}};
    struct Case {
        const char *what;
        std::vector<CurvePoint> points;
        real_t offset;
        real_t expected;
    };
    // At 0.35 the falling segment is at t = (0.35 - 0.2) / 0.6 = 0.25, so the weights 0.421875,
    // 0.421875 and 0.140625 on the values 1, 1.6 and 0.2 add up to 1.125. Two points at one x give
    // the later point's value.
    const Case cases[] = {
        {"no points", {}, 0.5f, 0},
        {"one point, before", {{{0.5f, 0.7f}, 0, 0}}, 0, 0.7f},
        {"one point, after", {{{0.5f, 0.7f}, 0, 0}}, 1, 0.7f},
        {"before the first point", falling, 0.1f, 1},
        {"on the first point", falling, 0.2f, 1},
        {"a quarter into the segment", falling, 0.35f, 0.421875f + 0.675f + 0.028125f},
        {"on the last point", falling, 0.8f, 0},
        {"after the last point", falling, 0.95f, 0},
        {"two points at one x", {{{0.5f, 1}, 0, 0}, {{0.5f, 2}, 0, 0}}, 0.5f, 2},
        {"first segment of three points", hill, 0.125f, 0.15625f},
        {"second segment, middle", hill, 0.75f, 0.5f},
        {"second segment, a quarter in", hill, 0.625f, 0.84375f},
        {"on the middle point", hill, 0.5f, 1},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(make_curve(c.points)->sample(c.offset), c.expected, 1e-5f) << c.what;
        // A second curve is built so that the baked result cannot depend on the sample taken just
        // before.
        EXPECT_NEAR(make_curve(c.points)->sample_baked(c.offset), c.expected, 1e-5f) << c.what;
    }
}

// A curve of two points samples a segment kept aside: it must follow every change of the points.
TEST_F(CurveTest, SampleFollowsPointsAddedMovedAndRemoved) {
    // Flat tangents from (0, 0) to (1, 1): 3t^2 - 2t^3, a half at the middle.
    Ref<Curve> curve = make_curve({{{0, 0}, 0, 0}, {{1, 1}, 0, 0}});
    EXPECT_NEAR(curve->sample(0.5), 0.5, 1e-6);
    curve->set_point_value(1, 2);
    EXPECT_NEAR(curve->sample(0.5), 1, 1e-6);
    // The new point splits the segment: the first half runs flat from 0 to 0, the second climbs
    // from 0 to 2 and passes 1 at its middle.
    curve->add_point(Vector2(0.5f, 0));
    EXPECT_NEAR(curve->sample(0.25), 0, 1e-6);
    EXPECT_NEAR(curve->sample(0.75), 1, 1e-6);
    curve->remove_point(1);
    EXPECT_NEAR(curve->sample(0.5), 1, 1e-6);
    // With the first point moved to 0.5, an offset of 0.25 lies before the curve and holds its
    // value 0, while 0.75 is halfway through the only segment.
    curve->set_point_offset(0, 0.5);
    EXPECT_NEAR(curve->sample(0.25), 0, 1e-6);
    EXPECT_NEAR(curve->sample(0.75), 1, 1e-6);
    curve->clear_points();
    EXPECT_EQ(curve->sample(0.5), 0);
}

TEST_F(CurveTest, PointsStaySortedWithXInTheUnitRange) {
    Ref<Curve> curve;
    curve.instantiate();
    EXPECT_EQ(curve->add_point(Vector2(0.8f, 1)), 0);
    EXPECT_EQ(curve->add_point(Vector2(0.2f, 2)), 0);
    EXPECT_EQ(curve->add_point(Vector2(0.5f, 3)), 1);
    EXPECT_EQ(curve->add_point(Vector2(1.5f, 4)), 3);
    EXPECT_EQ(curve->get_point_position(3), Vector2(1, 4));
    // The offsets 0.2, 0.5, 0.8 and 1 become 0.5, 0.8, 0.9 and 1, so the moved point is now at
    // index 2. Indices held from before a move can name other points.
    EXPECT_EQ(curve->set_point_offset(0, 0.9f), 2);
    EXPECT_EQ(curve->get_point_position(0), Vector2(0.5f, 3));
    curve->remove_point(0);
    EXPECT_EQ(curve->get_point_count(), 3);
    EXPECT_EQ(curve->get_point_position(0), Vector2(0.8f, 1));
    curve->clear_points();
    EXPECT_EQ(curve->get_point_count(), 0);
}

TEST_F(CurveTest, LinearTangentsPointAtTheNeighbours) {
    Ref<Curve> curve;
    curve.instantiate();
    curve->add_point(Vector2(0, 0), 0, 0, Curve::TANGENT_FREE, Curve::TANGENT_LINEAR);
    curve->add_point(Vector2(0.5f, 1), 0, 0, Curve::TANGENT_LINEAR, Curve::TANGENT_FREE);
    // Point 0 had no neighbour when it was added, so its slope of (1 - 0) / (0.5 - 0) = 2 must be
    // worked out when the second point arrives.
    EXPECT_NEAR(curve->get_point_right_tangent(0), 2, 1e-5f);
    EXPECT_NEAR(curve->get_point_left_tangent(1), 2, 1e-5f);
    EXPECT_NEAR(curve->sample(0.125f), 0.25f, 1e-5f);
    // Setting a tangent by hand frees it, and the curve samples with it.
    curve->set_point_left_tangent(1, 0);
    EXPECT_EQ(curve->get_point_left_mode(1), Curve::TANGENT_FREE);
    EXPECT_NEAR(curve->sample(0.125f), 0.296875f, 1e-5f);
}

TEST_F(CurveTest, StoredPointsCarryTheCurveIntoCopiesAndScenes) {
    const Ref<Curve> original = make_curve({{{0.2f, 1}, 0, 3}, {{0.8f, 0}, -1, 0}});
    original->set_min_value(-2);
    const Ref<Curve> copy = original->duplicate();
    ASSERT_TRUE(copy.is_valid());
    EXPECT_EQ(copy->get_point_count(), 2);
    EXPECT_FLOAT_EQ(copy->get_min_value(), -2);
    EXPECT_NEAR(copy->sample(0.35f), 1.125f, 1e-5f);

    // As a scene file gives it: five values per point, then the count.
    Ref<Curve> loaded;
    loaded.instantiate();
    loaded->set("_data", original->get("_data"));
    // Setting the count that _data already produced must leave the points as they are.
    loaded->set("point_count", 2);
    EXPECT_NEAR(loaded->sample(0.35f), 1.125f, 1e-5f);
    EXPECT_EQ(loaded->get_point_right_tangent(0), 3);
}

} // namespace
