#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/dictionary.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The handle length that makes a cubic Bezier a close quarter circle.
const real_t KAPPA = real_t(4.0 * (std::sqrt(2.0) - 1.0) / 3.0);

void expect_near(const Vector3 &p_actual, const Vector3 &p_expected, real_t p_tolerance = 1e-4f) {
    EXPECT_NEAR(p_actual.x, p_expected.x, p_tolerance)
        << "x of " << p_actual.x << ", " << p_actual.y << ", " << p_actual.z;
    EXPECT_NEAR(p_actual.y, p_expected.y, p_tolerance) << "y";
    EXPECT_NEAR(p_actual.z, p_expected.z, p_tolerance) << "z";
}

// 0 to 10 along X with its handles at the thirds, so the curve moves evenly in its parameter.
Ref<Curve3D> even_line() {
    Ref<Curve3D> curve;
    curve.instantiate();
    curve->add_point(Vector3(0, 0, 0), Vector3(), Vector3(10.0f / 3, 0, 0));
    curve->add_point(Vector3(10, 0, 0), Vector3(-10.0f / 3, 0, 0));
    return curve;
}

// The unit circle in the XZ plane from +X, a quarter turn per segment, round to where it began.
Ref<Curve3D> circle(int p_quarters) {
    const Vector3 axes[4] = {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0, 0, 1)};
    Ref<Curve3D> curve;
    curve.instantiate();
    for (int i = 0; i <= p_quarters; i++) {
        const Vector3 radius = axes[i % 4];
        const Vector3 tangent = axes[(i + 1) % 4] * KAPPA;
        curve->add_point(radius, -tangent, tangent);
    }
    return curve;
}

// The first quarter written out: start, its out handle, the end's in handle, end.
Vector3 quarter_at(real_t p_t) {
    const Vector3 p0(1, 0, 0), p1(1, 0, -KAPPA), p2(KAPPA, 0, -1), p3(0, 0, -1);
    const real_t s = 1 - p_t;
    return p0 * (s * s * s) + p1 * (3 * s * s * p_t) + p2 * (3 * s * p_t * p_t) + p3 * (p_t * p_t * p_t);
}

class Curve3DTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    Curve3DTest() { runtime.set_echo(false); }
};

TEST_F(Curve3DTest, AStraightLineBakesIntoEvenHalvingsOfItsLength) {
    const Ref<Curve3D> curve = even_line();
    EXPECT_FLOAT_EQ(float(curve->get_bake_interval()), 0.2f);
    // Halved while a step is longer than 0.2: 10 / 64 = 0.15625 is the first that is not.
    const PackedVector3Array points = curve->get_baked_points();
    ASSERT_EQ(points.size(), 65);
    for (int64_t i = 0; i < points.size(); i++) {
        expect_near(points[i], Vector3(real_t(i) * 0.15625f, 0, 0));
    }
    EXPECT_NEAR(curve->get_baked_length(), 10.0, 1e-4);
    expect_near(curve->sample_baked(2.5), Vector3(2.5, 0, 0));
    expect_near(curve->sample_baked(2.5, true), Vector3(2.5, 0, 0));
    // Offsets outside the curve take its ends.
    expect_near(curve->sample_baked(-3), Vector3(0, 0, 0));
    expect_near(curve->sample_baked(12), Vector3(10, 0, 0));
    EXPECT_NEAR(curve->get_closest_offset(Vector3(3, 4, 1)), 3.0, 1e-4);
    expect_near(curve->get_closest_point(Vector3(3, 4, 1)), Vector3(3, 0, 0));
    expect_near(curve->get_closest_point(Vector3(-5, 1, 0)), Vector3(0, 0, 0));
    // Along the line, -Z looks down it and Y stays up.
    const Transform3D frame = curve->sample_baked_with_rotation(4);
    expect_near(frame.origin, Vector3(4, 0, 0));
    expect_near(-frame.basis.get_column(2), Vector3(1, 0, 0));
    expect_near(frame.basis.get_column(1), Vector3(0, 1, 0));

    // Handles of no length: the same line, though its parameter eases in and out.
    Ref<Curve3D> plain;
    plain.instantiate();
    plain->add_point(Vector3(0, 0, 0));
    plain->add_point(Vector3(10, 0, 0));
    EXPECT_NEAR(plain->get_baked_length(), 10.0, 1e-4);
    const PackedVector3Array plain_points = plain->get_baked_points();
    for (int64_t i = 1; i < plain_points.size(); i++) {
        EXPECT_GT(plain_points[i].x, plain_points[i - 1].x);
        EXPECT_LE(plain_points[i].x - plain_points[i - 1].x, 0.2f + 1e-5f);
    }
    // Nothing bends, so tessellating keeps only the ends.
    EXPECT_EQ(plain->tessellate().size(), 2);
}

TEST_F(Curve3DTest, AQuarterCircleBakesAtEighthsOfItsParameter) {
    const Ref<Curve3D> curve = circle(1);
    // An eighth of a quarter circle is 2 sin(pi / 32) = 0.196 long, but the Bezier runs faster at its ends: there
    // the chords of its parameter's eighths are 0.2026 and are halved once more.
    const std::vector<real_t> parameters = {0,        1.0f / 16, 1.0f / 8, 2.0f / 8,   3.0f / 8, 4.0f / 8,
                                            5.0f / 8, 6.0f / 8,  7.0f / 8, 15.0f / 16, 1};
    const PackedVector3Array points = curve->get_baked_points();
    ASSERT_EQ(points.size(), int64_t(parameters.size()));
    real_t chords = 0;
    for (int64_t i = 0; i < points.size(); i++) {
        expect_near(points[i], quarter_at(parameters[size_t(i)]));
        EXPECT_NEAR(points[i].length(), 1.0, 3e-4);
        if (i > 0) {
            chords += points[i - 1].distance_to(points[i]);
        }
    }
    EXPECT_NEAR(curve->get_baked_length(), chords, 1e-5);
    EXPECT_NEAR(curve->get_baked_length(), 1.569007, 1e-5);
    EXPECT_LT(curve->get_baked_length(), M_PI / 2);

    // Between baked points a linear sample lies on the chord, a cubic one on the Catmull-Rom spline through them.
    const double middle = (curve->get_closest_offset(points[3]) + curve->get_closest_offset(points[4])) / 2;
    expect_near(curve->sample_baked(middle), (points[3] + points[4]) / 2);
    expect_near(curve->sample_baked(middle, true), (points[3] * 9 + points[4] * 9 - points[2] - points[5]) / 16);
    EXPECT_LT(curve->sample_baked(middle).length(), curve->sample_baked(middle, true).length());
    EXPECT_NEAR(curve->sample_baked(middle, true).length(), 1.0, 1e-3);

    // By segment, with the parameter itself.
    expect_near(curve->sample(0, 0.5), quarter_at(0.5));
    expect_near(curve->samplef(0.25), quarter_at(0.25));
    expect_near(curve->sample(5, 0.5), Vector3(0, 0, -1));
    expect_near(curve->sample(-1, 0.5), Vector3(1, 0, 0));
    for (const Vector3 &point : curve->tessellate()) {
        EXPECT_NEAR(point.length(), 1.0, 3e-4);
    }
}

TEST_F(Curve3DTest, AClosedLoopEndsWhereItBeginsWithItsUpVectorsSquareToItsPlane) {
    const Ref<Curve3D> curve = circle(4);
    EXPECT_EQ(curve->get_point_count(), 5);
    EXPECT_EQ(curve->get_baked_points().size(), 41);
    EXPECT_NEAR(curve->get_baked_length(), 4 * 1.569007, 1e-4);
    expect_near(curve->sample_baked(0), Vector3(1, 0, 0));
    expect_near(curve->sample_baked(curve->get_baked_length()), Vector3(1, 0, 0));
    // Rotation-minimising frames of a flat curve keep the plane's normal all the way round.
    const PackedVector3Array ups = curve->get_baked_up_vectors();
    ASSERT_EQ(ups.size(), 41);
    for (const Vector3 &up : ups) {
        expect_near(up, Vector3(0, 1, 0));
    }
    // A quarter of the way round it heads for -X along the circle.
    const Transform3D frame = curve->sample_baked_with_rotation(curve->get_baked_length() / 4);
    expect_near(frame.origin, Vector3(0, 0, -1), 1e-3);
    expect_near(-frame.basis.get_column(2), Vector3(-1, 0, 0), 1e-3);
    expect_near(frame.basis.get_column(1), Vector3(0, 1, 0));

    // A tilt rolls the up vector about the direction when asked for.
    curve->set_point_tilt(0, Math_PI / 2);
    curve->set_point_tilt(1, Math_PI / 2);
    const Transform3D tilted = curve->sample_baked_with_rotation(0.3, false, true);
    const Vector3 forward = -tilted.basis.get_column(2);
    EXPECT_NEAR(tilted.basis.get_column(1).dot(Vector3(0, 1, 0)), 0.0, 1e-3);
    expect_near(tilted.basis.get_column(1), Vector3(0, 1, 0).rotated(forward, Math_PI / 2), 1e-3);
    expect_near(curve->sample_baked_up_vector(0.3, true), tilted.basis.get_column(1), 1e-4);
    expect_near(curve->sample_baked_up_vector(0.3), Vector3(0, 1, 0));
}

TEST_F(Curve3DTest, AVerticalStartTakesXForItsFirstUpAndNoUpVectorsMeansWorldUp) {
    Ref<Curve3D> curve;
    curve.instantiate();
    curve->add_point(Vector3(0, 0, 0));
    curve->add_point(Vector3(0, 4, 0));
    curve->add_point(Vector3(4, 4, 0));
    const Transform3D climbing = curve->sample_baked_with_rotation(1);
    expect_near(-climbing.basis.get_column(2), Vector3(0, 1, 0));
    expect_near(climbing.basis.get_column(1), Vector3(1, 0, 0));

    curve->set_up_vector_enabled(false);
    EXPECT_TRUE(curve->get_baked_up_vectors().is_empty());
    const Transform3D level = curve->sample_baked_with_rotation(6);
    expect_near(-level.basis.get_column(2), Vector3(1, 0, 0));
    expect_near(level.basis.get_column(1), Vector3(0, 1, 0));
    EXPECT_TRUE(curve->sample_baked_with_rotation(1).basis.get_column(0).is_finite());
    EXPECT_TRUE(error_texts(runtime).empty());
    expect_near(curve->sample_baked_up_vector(1), Vector3(0, 1, 0));
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"No up vectors in Curve3D."});
}

// Counts the curve's changed signals.
class ChangeCounter : public Object {
public:
    int changes = 0;
    void on_changed() { changes++; }
};

TEST_F(Curve3DTest, KeepsTheStoredFormAndBakesAgainAfterAChange) {
    Ref<Curve3D> curve;
    curve.instantiate();
    ChangeCounter counter;
    curve->connect("changed", callable_mp(&counter, &ChangeCounter::on_changed));

    PackedVector3Array stored;
    for (const Vector3 &value :
         {Vector3(), Vector3(0, 0, 1), Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(), Vector3(0, 0, 6)}) {
        stored.push_back(value);
    }
    PackedFloat32Array tilts;
    tilts.push_back(0);
    tilts.push_back(0.5);
    Dictionary data;
    data["points"] = stored;
    data["tilts"] = tilts;
    curve->set("_data", data);
    EXPECT_EQ(counter.changes, 1);
    ASSERT_EQ(curve->get_point_count(), 2);
    expect_near(curve->get_point_out(0), Vector3(0, 0, 1));
    expect_near(curve->get_point_in(1), Vector3(0, 0, -1));
    expect_near(curve->get_point_position(1), Vector3(0, 0, 6));
    EXPECT_FLOAT_EQ(float(curve->get_point_tilt(1)), 0.5f);
    EXPECT_EQ(Dictionary(curve->get("_data")), data);
    EXPECT_NEAR(curve->get_baked_length(), 6.0, 1e-4);

    // Each edit is a change; the table follows at the next query.
    curve->set_point_position(1, Vector3(0, 0, 8));
    curve->add_point(Vector3(0, 3, 8));
    EXPECT_EQ(counter.changes, 3);
    EXPECT_NEAR(curve->get_baked_length(), 11.0, 1e-4);
    curve->add_point(Vector3(0, 0, -2), Vector3(), Vector3(), 0);
    expect_near(curve->get_point_position(1), Vector3());
    EXPECT_NEAR(curve->get_baked_length(), 13.0, 1e-4);
    curve->remove_point(0);
    curve->remove_point(2);
    EXPECT_NEAR(curve->get_baked_length(), 8.0, 1e-4);
    curve->set("point_count", 3);
    EXPECT_EQ(curve->get_point_count(), 3);
    expect_near(curve->get_point_position(2), Vector3());
    curve->set_bake_interval(1);
    curve->set_up_vector_enabled(false);
    EXPECT_EQ(counter.changes, 9);
    curve->clear_points();
    EXPECT_EQ(curve->get_point_count(), 0);
    EXPECT_EQ(curve->get_baked_length(), 0.0);
    EXPECT_TRUE(error_texts(runtime).empty());

    // Stored data that does not hold together is refused whole.
    curve->add_point(Vector3(1, 2, 3));
    tilts.push_back(1);
    data["tilts"] = tilts;
    curve->set("_data", data);
    stored.push_back(Vector3());
    data["points"] = stored;
    curve->set("_data", data);
    EXPECT_EQ(curve->get_point_count(), 1);
    curve->get_point_position(4);
    EXPECT_EQ(curve->sample_baked(3), Vector3(1, 2, 3));
    EXPECT_EQ(
        error_texts(runtime),
        (std::vector<std::string>{"The stored curve must hold one tilt per point.",
                                  "The stored curve points must hold three vectors per point: in, out and position.",
                                  "Index p_idx = 4 is out of bounds (get_point_count() = 1)."}));
    curve->clear_points();
    EXPECT_EQ(curve->sample_baked(1), Vector3());
    EXPECT_EQ(error_texts(runtime).back(), "No points in Curve3D.");
}

} // namespace
