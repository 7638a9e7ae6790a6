/*
 * Turns a mesh into a flat list of triangle corners, and a list of points into its bounding box. A
 * primitive is matched to its class and rebuilt from its sizes and counts; other meshes have their
 * triangle surfaces read from their arrays. Flat sides go through append_grid, which takes two
 * strip counts and a function giving the corner at a column and row. Round shapes become a profile
 * of (radius, height) points that append_revolved_faces turns about the Y axis. Winding follows
 * from the order of the grid axes and the direction of the profile, so neither can be reversed
 * alone.
 */
#include "scene/resources/primitive_mesh_faces.h"

#include "scene/resources/face_builders.h"

#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/cylinder_mesh.hpp>
#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/classes/prism_mesh.hpp>
#include <godot_cpp/classes/sphere_mesh.hpp>
#include <godot_cpp/classes/torus_mesh.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

using namespace godot;

namespace {

// Drops a point equal to the one before it, so that no band of the surface is empty.
void extend_profile(std::vector<ProfilePoint> &r_profile, const ProfilePoint &p_point) {
    // The comparison is exact, with no tolerance: points where two parts of a profile meet must
    // come out equal, not merely close, to be merged.
    if (r_profile.empty() || r_profile.back() != p_point) {
        r_profile.push_back(p_point);
    }
}

// Sine and cosine of p_step / p_steps of p_quarters quarter turns, exact at both ends so that poles sit on the
// axis and the parts of a profile meet.
std::pair<real_t, real_t> arc_step(int p_quarters, int32_t p_step, int32_t p_steps) {
    if (p_step == 0) {
        return {0, 1};
    }
    if (p_step == p_steps) {
        // The cosine is the sine one quarter turn further on, so one table serves both. For
        // p_quarters 2 this gives {0, -1}: the lower pole has a radius of exactly 0, where
        // std::sin of a rounded pi would leave a tiny one.
        const real_t sines[4] = {0, 1, 0, -1};
        return {sines[p_quarters % 4], sines[(p_quarters + 1) % 4]};
    }
    // Worked from left to right in double, so p_step / p_steps is never an integer division; only
    // the results are narrowed to real_t.
    const double angle = Math_PI / 2 * p_quarters * p_step / p_steps;
    return {real_t(std::sin(angle)), real_t(std::cos(angle))};
}

// Builds six grids, one for each axis and side. Each normal axis n takes the other two as u and v,
// so for X the grid runs over Y and Z, and on the negative side over Z and Y.
Faces box_faces(const BoxMesh &p_box) {
    const Vector3 size = p_box.get_size();
    const int32_t strips[3] = {p_box.get_subdivide_width() + 1, p_box.get_subdivide_height() + 1,
                               p_box.get_subdivide_depth() + 1};
    // Worked out once for each axis and shared by the sides: two sides that meet at an edge read
    // the same values there, so their corners are equal and the surface closes without gaps.
    const std::vector<real_t> steps[3] = {centred_steps(size.x, strips[0]), centred_steps(size.y, strips[1]),
                                          centred_steps(size.z, strips[2])};
    Faces faces;
    for (int normal = 0; normal < 3; normal++) {
        for (const real_t side : {real_t(1), real_t(-1)}) {
            // u x v is the outward normal: the next two axes in turn, swapped on the negative side.
            int u = (normal + 1) % 3;
            int v = (normal + 2) % 3;
            if (side < 0) {
                std::swap(u, v);
            }
            const real_t level = side * size[normal] / 2;
            append_grid(
                strips[u], strips[v],
                [&](int32_t p_column, int32_t p_row) {
                    Vector3 corner;
                    corner[normal] = level;
                    corner[u] = steps[u][p_column];
                    corner[v] = steps[v][p_row];
                    return corner;
                },
                faces);
        }
    }
    return faces;
}

// The two axes a plane spans, u x v being the one it faces; its size's x runs across, its y along.
struct PlaneAxes {
    int u;
    int v;
    // True when u takes the steps of the size's x and v those of its y; false when it is the other
    // way about.
    bool u_runs_across;
};

// The pair is ordered so that u x v points along the facing axis: Z x X gives Y, Y x Z gives X and
// X x Y gives Z. An orientation outside the enum is treated as FACE_Y.
PlaneAxes plane_axes(PlaneMesh::Orientation p_orientation) {
    switch (p_orientation) {
    case PlaneMesh::FACE_X:
        return {Vector3::AXIS_Y, Vector3::AXIS_Z, false};
    case PlaneMesh::FACE_Z:
        return {Vector3::AXIS_X, Vector3::AXIS_Y, true};
    case PlaneMesh::FACE_Y:
    default:
        return {Vector3::AXIS_Z, Vector3::AXIS_X, false};
    }
}

// Makes a single one-sided grid. The width subdivisions cut the size's x and the depth
// subdivisions its y, whichever way the plane faces; plane_axes decides which of the two becomes
// u.
Faces plane_faces(const PlaneMesh &p_plane) {
    const Vector2 size = p_plane.get_size();
    const std::vector<real_t> across = centred_steps(size.x, p_plane.get_subdivide_width() + 1);
    const std::vector<real_t> along = centred_steps(size.y, p_plane.get_subdivide_depth() + 1);
    const Vector3 offset = p_plane.get_center_offset();
    const PlaneAxes axes = plane_axes(p_plane.get_orientation());
    const std::vector<real_t> &u_steps = axes.u_runs_across ? across : along;
    const std::vector<real_t> &v_steps = axes.u_runs_across ? along : across;
    Faces faces;
    // The step lists hold one value more than there are strips, hence the - 1. The coordinate
    // along the normal is left at 0 by the corner's default, and the centre offset is added last.
    append_grid(
        int32_t(u_steps.size()) - 1, int32_t(v_steps.size()) - 1,
        [&](int32_t p_column, int32_t p_row) {
            Vector3 corner;
            corner[axes.u] = u_steps[p_column];
            corner[axes.v] = v_steps[p_row];
            return corner + offset;
        },
        faces);
    return faces;
}

// Two half-spheres joined by a straight part, each of rings + 1 bands.
Faces capsule_faces(const CapsuleMesh &p_capsule) {
    const real_t radius = real_t(p_capsule.get_radius());
    // Half the length of the straight part, and so the height of the upper half-sphere's centre. A
    // radius of 0.5 and a height of 2 give 0.5, and the profile runs from y = 1 down to y = -1.
    const real_t straight_half = real_t(p_capsule.get_height()) / 2 - radius;
    const int32_t bands = p_capsule.get_rings() + 1;
    std::vector<ProfilePoint> profile;
    // The three loops walk the outline from the top pole to the bottom one. Each starts on the
    // point where the last one ended, and extend_profile drops the repeat: with 0 rings there is
    // one band to a part, and the points are (0, 1), (0.5, 0.5), (0.5, -0.5) and (0, -1) for the
    // sizes above.
    for (int32_t j = 0; j <= bands; j++) {
        const auto [sine, cosine] = arc_step(1, j, bands);
        extend_profile(profile, {radius * sine, straight_half + radius * cosine});
    }
    for (int32_t j = 0; j <= bands; j++) {
        // When the height is just twice the radius, straight_half is 0 and these points all fall
        // on the seam, so the straight part adds nothing.
        extend_profile(profile, {radius, straight_half - 2 * straight_half * real_t(j) / real_t(bands)});
    }
    for (int32_t j = 0; j <= bands; j++) {
        const auto [sine, cosine] = arc_step(1, j, bands);
        extend_profile(profile, {radius * cosine, -straight_half - radius * sine});
    }
    Faces faces;
    // The profile begins and ends on the axis, so the surface is closed already and needs neither
    // cap.
    append_revolved_faces(profile, p_capsule.get_radial_segments(), false, false, faces);
    return faces;
}

// Runs a straight profile from the top rim to the bottom one, the radius changing evenly on the
// way. A top radius of 0, a bottom radius of 1, a height of 2 and 1 ring give (0, 1), (0.5, 0) and
// (1, -1), a cone.
Faces cylinder_faces(const CylinderMesh &p_cylinder) {
    const real_t top = real_t(p_cylinder.get_top_radius());
    const real_t bottom = real_t(p_cylinder.get_bottom_radius());
    const real_t height = real_t(p_cylinder.get_height());
    const int32_t bands = p_cylinder.get_rings() + 1;
    std::vector<ProfilePoint> profile;
    for (int32_t j = 0; j <= bands; j++) {
        const real_t along = real_t(j) / real_t(bands);
        extend_profile(profile, {top + (bottom - top) * along, height / 2 - height * along});
    }
    Faces faces;
    // The profile has only the side, so the discs at the ends are asked for through the mesh's own
    // cap settings; with one switched off that end stays open.
    append_revolved_faces(profile, p_cylinder.get_radial_segments(), p_cylinder.is_cap_top(),
                          p_cylinder.is_cap_bottom(), faces);
    return faces;
}

// Pole to pole in rings + 1 bands; a hemisphere flattens the lower half onto its base at 0.
Faces sphere_faces(const SphereMesh &p_sphere) {
    const real_t radius = real_t(p_sphere.get_radius());
    const bool hemisphere = p_sphere.get_is_hemisphere();
    // A full sphere reaches half its height above and below the centre, while a hemisphere's whole
    // height lies above its base.
    const real_t scale = real_t(p_sphere.get_height()) * (hemisphere ? 1.0f : 0.5f);
    const int32_t bands = p_sphere.get_rings() + 1;
    std::vector<ProfilePoint> profile;
    for (int32_t j = 0; j <= bands; j++) {
        const auto [sine, cosine] = arc_step(2, j, bands);
        const real_t y = scale * cosine;
        // The flattened points keep their shrinking radius, so they draw the base disc from the
        // rim in to the axis and no cap is needed. With 3 rings, radius 1 and height 1 the radii
        // are 0, 0.71, 1, 0.71 and 0, at heights 1, 0.71, 0, 0 and 0.
        extend_profile(profile, {radius * sine, hemisphere && y < 0 ? 0 : y});
    }
    Faces faces;
    append_revolved_faces(profile, p_sphere.get_radial_segments(), false, false, faces);
    return faces;
}

// The tube's circle in the (radius, height) plane, from its innermost point up, over and round; rings slices
// round the axis.
Faces torus_faces(const TorusMesh &p_torus) {
    // The two radii may be given in either order: 1 and 0.5 are read as inner 0.5 and outer 1,
    // with a tube of radius 0.25, so the tube never turns inside out.
    const real_t inner = real_t(MIN(p_torus.get_inner_radius(), p_torus.get_outer_radius()));
    const real_t outer = real_t(MAX(p_torus.get_inner_radius(), p_torus.get_outer_radius()));
    const real_t tube = (outer - inner) / 2;
    const int32_t segments = p_torus.get_ring_segments();
    std::vector<ProfilePoint> profile;
    for (int32_t j = 0; j < segments; j++) {
        const double angle = Math_TAU * j / segments;
        // For those radii and 4 segments the points are (0.5, 0), (0.75, 0.25), (1, 0) and (0.75,
        // -0.25). The outer half is walked downwards, as the other profiles are, which keeps the
        // faces outward.
        profile.push_back({inner + tube - tube * real_t(std::cos(angle)), tube * real_t(std::sin(angle))});
    }
    // The first point is repeated as it is, not worked out again at a full turn, so the tube
    // closes without a rounding gap. At least one segment is needed for there to be a first point.
    profile.push_back(profile.front());
    Faces faces;
    append_revolved_faces(profile, p_torus.get_rings(), false, false, faces);
    return faces;
}

// A prism's cross-section: row 0 is its top edge, row `rows` its base; column 0 lies on its left side and column
// `columns` on its right.
struct PrismSection {
    real_t top_x;
    real_t half_width;
    real_t half_height;
    int32_t rows;
    int32_t columns;

    // The left and right sides both start from top_x, so row 0 shrinks to a single point whatever
    // the column, and the section widens to its full width at the last row.
    Vector2 at(int32_t p_row, int32_t p_column) const {
        const real_t left = exact_step(top_x, -half_width, p_row, rows);
        const real_t right = exact_step(top_x, half_width, p_row, rows);
        return Vector2(exact_step(left, right, p_column, columns), exact_step(half_height, -half_height, p_row, rows));
    }
};

Faces prism_faces(const PrismMesh &p_prism) {
    const Vector3 size = p_prism.get_size();
    // left_to_right places the top edge along the width: for a width of 2, a value of 0 puts it at
    // x = -1, 0.5 at 0 and 1 at 1. Values beyond that range make it overhang the base.
    const PrismSection section{-size.x / 2 + real_t(p_prism.get_left_to_right()) * size.x, size.x / 2, size.y / 2,
                               p_prism.get_subdivide_height() + 1, p_prism.get_subdivide_width() + 1};
    const std::vector<real_t> depths = centred_steps(size.z, p_prism.get_subdivide_depth() + 1);
    const int32_t slices = int32_t(depths.size()) - 1;
    const auto point = [&](int32_t p_row, int32_t p_column, real_t p_z) {
        const Vector2 across = section.at(p_row, p_column);
        return Vector3(across.x, across.y, p_z);
    };
    Faces faces;
    // Front and back: across X and up Y, and up Y and across X.
    append_grid(
        section.columns, section.rows,
        [&](int32_t p_column, int32_t p_row) { return point(section.rows - p_row, p_column, depths.back()); }, faces);
    append_grid(
        section.rows, section.columns,
        [&](int32_t p_row, int32_t p_column) { return point(section.rows - p_row, p_column, depths.front()); }, faces);
    // The slopes, each from its top edge down and along Z; then the base, across X and along Z.
    append_grid(
        section.rows, slices, [&](int32_t p_row, int32_t p_slice) { return point(p_row, 0, depths[p_slice]); }, faces);
    append_grid(
        slices, section.rows,
        [&](int32_t p_slice, int32_t p_row) { return point(p_row, section.columns, depths[p_slice]); }, faces);
    append_grid(
        section.columns, slices,
        [&](int32_t p_column, int32_t p_slice) { return point(section.rows, p_column, depths[p_slice]); }, faces);
    return faces;
}

// The triangles of a surface's arrays: its vertices three by three, or as its index array picks them.
void append_surface_faces(const Array &p_arrays, Faces &r_faces) {
    // Arrays of another length or without a Vector3 vertex array add no faces.
    if (p_arrays.size() != Mesh::ARRAY_MAX ||
        p_arrays[Mesh::ARRAY_VERTEX].get_type() != Variant::PACKED_VECTOR3_ARRAY) {
        return;
    }
    const PackedVector3Array vertices = p_arrays[Mesh::ARRAY_VERTEX];
    if (p_arrays[Mesh::ARRAY_INDEX].get_type() != Variant::PACKED_INT32_ARRAY) {
        // Points left over after the last full three are ignored: 7 vertices give two triangles.
        for (int64_t i = 0; i + 2 < vertices.size(); i += 3) {
            r_faces.insert(r_faces.end(), {vertices[i], vertices[i + 1], vertices[i + 2]});
        }
        return;
    }
    const PackedInt32Array indices = p_arrays[Mesh::ARRAY_INDEX];
    for (int64_t i = 0; i + 2 < indices.size(); i += 3) {
        const int32_t corners[3] = {indices[i], indices[i + 1], indices[i + 2]};
        // A triangle with an index outside the vertices is dropped whole, so the list stays a
        // multiple of three long and the triangles after it keep their places.
        if (std::all_of(std::begin(corners), std::end(corners),
                        [&](int32_t p_corner) { return p_corner >= 0 && p_corner < vertices.size(); })) {
            r_faces.insert(r_faces.end(), {vertices[corners[0]], vertices[corners[1]], vertices[corners[2]]});
        }
    }
}

// The primitive's own triangles; none for a primitive with no shape to build.
Faces primitive_faces(const PrimitiveMesh &p_mesh) {
    // cast_to also accepts derived classes, so a mesh whose class derives from PlaneMesh is built
    // as a plane.
    if (const auto *box = Object::cast_to<BoxMesh>(&p_mesh)) {
        return box_faces(*box);
    }
    if (const auto *plane = Object::cast_to<PlaneMesh>(&p_mesh)) {
        return plane_faces(*plane);
    }
    if (const auto *capsule = Object::cast_to<CapsuleMesh>(&p_mesh)) {
        return capsule_faces(*capsule);
    }
    if (const auto *cylinder = Object::cast_to<CylinderMesh>(&p_mesh)) {
        return cylinder_faces(*cylinder);
    }
    if (const auto *sphere = Object::cast_to<SphereMesh>(&p_mesh)) {
        return sphere_faces(*sphere);
    }
    if (const auto *torus = Object::cast_to<TorusMesh>(&p_mesh)) {
        return torus_faces(*torus);
    }
    if (const auto *prism = Object::cast_to<PrismMesh>(&p_mesh)) {
        return prism_faces(*prism);
    }
    return {};
}

} // namespace

// Primitives never go through their surface arrays here, only through their settings.
std::vector<Vector3> faces_of(const Mesh &p_mesh) {
    if (const auto *primitive = Object::cast_to<PrimitiveMesh>(&p_mesh)) {
        Faces faces = primitive_faces(*primitive);
        if (primitive->get_flip_faces()) {
            for (size_t i = 0; i < faces.size(); i += 3) {
                // Exchanging two corners reverses the winding of a triangle and leaves its place
                // unchanged. The steps of three rely on the builders adding whole triangles.
                std::swap(faces[i + 1], faces[i + 2]);
            }
        }
        return faces;
    }
    Faces faces;
    for (int32_t i = 0; i < p_mesh.get_surface_count(); i++) {
        // Surfaces of points, lines or triangle strips are passed over, since their vertices do
        // not read as separate triangles.
        if (p_mesh._surface_get_primitive_type(i) == Mesh::PRIMITIVE_TRIANGLES) {
            append_surface_faces(p_mesh.surface_get_arrays(i), faces);
        }
    }
    return faces;
}

AABB bounds_of(const std::vector<Vector3> &p_points) {
    if (p_points.empty()) {
        return AABB();
    }
    // Starts from the first point and not from a default box, which would draw the origin into the
    // bounds of points that lie away from it.
    AABB bounds(p_points.front(), Vector3());
    for (const Vector3 &point : p_points) {
        bounds.expand_to(point);
    }
    return bounds;
}

} // namespace engine
