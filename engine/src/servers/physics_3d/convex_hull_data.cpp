/*
 * Turns a cloud of points into a convex hull. The constructor runs Bullet's hull computer once on
 * the unscaled points and keeps outward planes, triangles and a volume for the later queries.
 * Scale comes in at each query: the volume is multiplied by it, a tested point is divided by it,
 * and a Bullet shape is built from freshly scaled points. An empty cloud yields no shape and
 * contains nothing.
 */
#include "servers/physics_3d/convex_hull_data.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

namespace engine::physics {

namespace {

using godot::Vector3;

// Bullet's default margin for convex shapes.
constexpr btScalar HULL_MARGIN = btScalar(0.04);
// A thin hull shrinks by at most this part of its inner radius, so that it keeps a body.
constexpr btScalar MAX_SHRINK = btScalar(0.25);

// Needs at least one point, as it takes the address of the first. Returns how far the faces really
// moved in: with 0.04 asked and an inner radius of 0.1, the clamp allows 0.25 * 0.1 = 0.025.
btScalar compute_hull(btConvexHullComputer &r_hull, const std::vector<Vector3> &p_points, btScalar p_shrink) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is read as three packed floats");
    return r_hull.compute(&p_points[0].x, int(sizeof(Vector3)), int(p_points.size()), p_shrink, MAX_SHRINK);
}

// The corners of one face, counter-clockwise seen from outside, as the hull computer lists them.
std::vector<Vector3> face_corners(const btConvexHullComputer &p_hull, int p_face) {
    std::vector<Vector3> corners;
    const btConvexHullComputer::Edge *first = &p_hull.edges[p_hull.faces[p_face]];
    const btConvexHullComputer::Edge *edge = first;
    do {
        corners.push_back(to_godot(p_hull.vertices[edge->getSourceVertex()]));
        edge = edge->getNextEdgeOfFace();
    } while (edge != first);
    return corners;
}

} // namespace

ConvexHullData::ConvexHullData(const std::vector<Vector3> &p_points) : points(p_points) {
    if (points.empty()) {
        return;
    }
    btConvexHullComputer hull;
    compute_hull(hull, points, 0);
    for (int face = 0; face < hull.faces.size(); face++) {
        const std::vector<Vector3> corners = face_corners(hull, face);
        bool has_plane = false;
        // Fans the face out from its first corner: four corners give the triangles 0 1 2 and 0 2
        // 3.
        for (size_t i = 2; i < corners.size(); i++) {
            const Vector3 &a = corners[0];
            const Vector3 &b = corners[i - 1];
            const Vector3 &c = corners[i];
            const Vector3 outward = (b - a).cross(c - a);
            if (outward.is_zero_approx()) {
                continue;
            }
            // Counter-clockwise from outside becomes the engine's clockwise front.
            hull_faces.insert(hull_faces.end(), {a, c, b});
            // Adds the signed tetrahedron between the origin and the triangle, so the outward
            // order a, b, c matters here. The corners (1, 0, 0), (0, 1, 0), (0, 0, 1) add 1/6.
            hull_volume += a.dot(b.cross(c)) / 6;
            if (!has_plane) {
                planes.emplace_back(outward.normalized(), a);
                has_plane = true;
            }
        }
    }
}

std::unique_ptr<btCollisionShape> ConvexHullData::create_bullet_shape(const Vector3 &p_scale) const {
    if (points.empty()) {
        return nullptr;
    }
    // Scaling comes before shrinking, so that the margin is not itself stretched by the scale.
    std::vector<Vector3> scaled = points;
    for (Vector3 &point : scaled) {
        point *= p_scale;
    }
    btConvexHullComputer shrunk;
    const btScalar margin = compute_hull(shrunk, scaled, HULL_MARGIN);
    auto shape = std::make_unique<btConvexHullShape>();
    // When shrinking leaves no vertices, the scaled points stand in unshrunk, with no margin to
    // round them outwards.
    if (shrunk.vertices.size() == 0) {
        for (const Vector3 &point : scaled) {
            shape->addPoint(to_bullet(point), false);
        }
        shape->setMargin(0);
    } else {
        for (int i = 0; i < shrunk.vertices.size(); i++) {
            shape->addPoint(shrunk.vertices[i], false);
        }
        shape->setMargin(std::max(margin, btScalar(0)));
    }
    // The points were added without refreshing the bounds, and the bounds include the margin, so
    // this has to follow both.
    shape->recalcLocalAabb();
    return shape;
}

real_t ConvexHullData::volume(const Vector3 &p_scale) const {
    return hull_volume * p_scale.x * p_scale.y * p_scale.z;
}

bool ConvexHullData::contains(const Vector3 &p_point, const Vector3 &p_scale) const {
    // Without planes the loop below would reject nothing and every point would count as inside.
    if (planes.empty() || p_scale.x == 0 || p_scale.y == 0 || p_scale.z == 0) {
        return false;
    }
    const Vector3 unscaled = p_point / p_scale;
    for (const godot::Plane &plane : planes) {
        if (plane.distance_to(unscaled) > 0) {
            return false;
        }
    }
    return true;
}

std::vector<Vector3> ConvexHullData::faces() const {
    return hull_faces;
}

} // namespace engine::physics
