#include "scene/3d/csg_boolean.h"

// Corefinement with exact predicates: a face is cut, kept or dropped by exact tests on its points, so touching and
// coincident faces come out right; only the new points where faces cross are rounded to doubles.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <numeric>
#include <queue>
#include <set>
#include <utility>
#include <vector>

namespace engine::csg {

namespace {

namespace PMP = CGAL::Polygon_mesh_processing;

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using Mesh = CGAL::Surface_mesh<Point>;
using Face = Mesh::Face_index;
using Vertex = Mesh::Vertex_index;
// Per face: the node's front is the solid's inside. The mesh itself always faces outwards, as the library needs.
using ReversedMap = Mesh::Property_map<Face, bool>;
using Triangle = std::array<std::size_t, 3>;

const char *const REVERSED = "f:reversed";

// Triangles in the engine's winding, three points each.
using Points = std::vector<Point>;

double snapped(double p_value, double p_step) {
    return p_step > 0 ? std::round(p_value / p_step) * p_step : p_value;
}

Point snapped(const Point &p_point, double p_step) {
    return Point(snapped(p_point.x(), p_step), snapped(p_point.y(), p_step), snapped(p_point.z(), p_step));
}

ReversedMap reversed_map(Mesh &p_mesh) {
    return p_mesh.add_property_map<Face, bool>(REVERSED, false).first;
}

std::array<Vertex, 3> corners(const Mesh &p_mesh, Face p_face) {
    const Mesh::Halfedge_index first = p_mesh.halfedge(p_face);
    const Mesh::Halfedge_index second = p_mesh.next(first);
    return {p_mesh.target(first), p_mesh.target(second), p_mesh.target(p_mesh.next(second))};
}

// Whether b runs round the same way as a: one of its rotations.
template <class T> bool same_turn(const std::array<T, 3> &p_a, const std::array<T, 3> &p_b) {
    for (int shift = 0; shift < 3; shift++) {
        if (p_a[0] == p_b[shift] && p_a[1] == p_b[(shift + 1) % 3] && p_a[2] == p_b[(shift + 2) % 3]) {
            return true;
        }
    }
    return false;
}

// Two faces on the same three points facing away from each other enclose nothing (what a flattened box leaves):
// both go.
void drop_back_to_back(std::vector<Triangle> &r_triangles) {
    std::map<Triangle, std::vector<std::size_t>> by_corners;
    for (std::size_t i = 0; i < r_triangles.size(); i++) {
        Triangle corners = r_triangles[i];
        std::sort(corners.begin(), corners.end());
        by_corners[corners].push_back(i);
    }
    std::vector<bool> dropped(r_triangles.size(), false);
    for (const auto &[corners, faces] : by_corners) {
        for (std::size_t a = 0; a < faces.size(); a++) {
            for (std::size_t b = a + 1; b < faces.size() && !dropped[faces[a]]; b++) {
                if (!dropped[faces[b]] && !same_turn(r_triangles[faces[a]], r_triangles[faces[b]])) {
                    dropped[faces[a]] = true;
                    dropped[faces[b]] = true;
                }
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < r_triangles.size(); i++) {
        if (!dropped[i]) {
            r_triangles[kept++] = r_triangles[i];
        }
    }
    r_triangles.resize(kept);
}

// The points merged by value and the triangles turned counter-clockwise, the library's front. Triangles that the
// merge left with fewer than three corners are gone.
struct Soup {
    std::vector<Point> points;
    std::vector<Triangle> triangles;
};

Soup make_soup(const Points &p_wound, double p_snap) {
    Soup soup;
    std::map<std::array<double, 3>, std::size_t> indices;
    const auto index_of = [&](const Point &p_point) {
        const Point point = snapped(p_point, p_snap);
        const auto [found, added] =
            indices.emplace(std::array<double, 3>{point.x(), point.y(), point.z()}, soup.points.size());
        if (added) {
            soup.points.push_back(point);
        }
        return found->second;
    };
    for (std::size_t i = 0; i + 2 < p_wound.size(); i += 3) {
        const Triangle triangle = {index_of(p_wound[i]), index_of(p_wound[i + 2]), index_of(p_wound[i + 1])};
        if (triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[2] != triangle[0]) {
            soup.triangles.push_back(triangle);
        }
    }
    drop_back_to_back(soup.triangles);
    return soup;
}

// Below this share of its box's volume a closed surface encloses nothing: it is flat, folded onto itself.
constexpr double FLAT_VOLUME_SHARE = 1e-12;

bool encloses_nothing(const Mesh &p_mesh) {
    const CGAL::Bbox_3 box = PMP::bbox(p_mesh);
    const double box_volume = (box.xmax() - box.xmin()) * (box.ymax() - box.ymin()) * (box.zmax() - box.zmin());
    return std::abs(PMP::volume(p_mesh)) <= box_volume * FLAT_VOLUME_SHARE;
}

// Turns the mesh to face outwards, noting on each face that the library turned whether it now faces away from the
// node's front.
void orient_outwards(Mesh &p_mesh) {
    std::vector<std::array<Vertex, 3>> before;
    before.reserve(p_mesh.number_of_faces());
    for (const Face face : p_mesh.faces()) {
        before.push_back(corners(p_mesh, face));
    }
    PMP::orient_to_bound_a_volume(p_mesh);
    ReversedMap reversed = reversed_map(p_mesh);
    std::size_t i = 0;
    for (const Face face : p_mesh.faces()) {
        if (!same_turn(before[i++], corners(p_mesh, face))) {
            reversed[face] = !reversed[face];
        }
    }
}

Points wound_points(const Mesh &p_mesh) {
    Points points;
    points.reserve(p_mesh.number_of_faces() * 3);
    const auto reversed = p_mesh.property_map<Face, bool>(REVERSED).first;
    for (const Face face : p_mesh.faces()) {
        const std::array<Vertex, 3> corner = corners(p_mesh, face);
        // Counter-clockwise is the library's front, clockwise the engine's.
        const bool keep = reversed[face];
        points.push_back(p_mesh.point(corner[0]));
        points.push_back(p_mesh.point(corner[keep ? 1 : 2]));
        points.push_back(p_mesh.point(corner[keep ? 2 : 1]));
    }
    return points;
}

} // namespace

struct Brush::Data {
    // A solid: closed, facing outwards, bounding a volume.
    bool solid = true;
    Mesh mesh;
    // Not a solid: its faces as given.
    Points loose;
    CGAL::Bbox_3 bounds;

    Points wound() const { return solid ? wound_points(mesh) : loose; }
    // Once the geometry is in.
    void find_bounds() { bounds = solid ? PMP::bbox(mesh) : CGAL::bbox_3(loose.begin(), loose.end()); }
};

namespace {

std::shared_ptr<const Brush::Data> loose_data(Points p_points) {
    auto data = std::make_shared<Brush::Data>();
    data->solid = false;
    data->loose = std::move(p_points);
    data->find_bounds();
    return data;
}

// The brush of a triangle soup in the engine's winding: a solid when the soup is a closed manifold surface that does
// not cross itself, else its faces stay loose.
std::shared_ptr<const Brush::Data> data_from_points(const Points &p_wound, double p_snap) {
    Soup soup = make_soup(p_wound, p_snap);
    auto data = std::make_shared<Brush::Data>();
    if (soup.triangles.empty()) {
        return data;
    }
    const auto loose = [&] {
        Points points;
        points.reserve(soup.triangles.size() * 3);
        for (const Triangle &triangle : soup.triangles) {
            points.push_back(soup.points[triangle[0]]);
            points.push_back(soup.points[triangle[2]]);
            points.push_back(soup.points[triangle[1]]);
        }
        return loose_data(std::move(points));
    };
    const std::vector<Triangle> given = soup.triangles;
    if (!PMP::is_polygon_soup_a_polygon_mesh(soup.triangles)) {
        // Faces wound against their neighbours are turned to agree; a surface that is not a manifold stays loose.
        if (!PMP::orient_polygon_soup(soup.points, soup.triangles) ||
            !PMP::is_polygon_soup_a_polygon_mesh(soup.triangles)) {
            return loose();
        }
    }
    PMP::polygon_soup_to_polygon_mesh(soup.points, soup.triangles, data->mesh);
    ReversedMap reversed = reversed_map(data->mesh);
    std::size_t i = 0;
    for (const Face face : data->mesh.faces()) {
        reversed[face] = !same_turn(given[i], soup.triangles[i]);
        i++;
    }
    if (!CGAL::is_closed(data->mesh)) {
        return loose();
    }
    if (encloses_nothing(data->mesh)) {
        return std::make_shared<Brush::Data>();
    }
    if (PMP::does_self_intersect(data->mesh)) {
        return loose();
    }
    orient_outwards(data->mesh);
    data->find_bounds();
    return data;
}

// No two points in one place and no face flat on a line: what moving and snapping a solid's points must leave.
bool keeps_its_shape(const Mesh &p_mesh) {
    std::set<std::array<double, 3>> places;
    for (const Vertex vertex : p_mesh.vertices()) {
        const Point &point = p_mesh.point(vertex);
        if (!places.insert({point.x(), point.y(), point.z()}).second) {
            return false;
        }
    }
    for (const Face face : p_mesh.faces()) {
        const std::array<Vertex, 3> corner = corners(p_mesh, face);
        if (CGAL::collinear(p_mesh.point(corner[0]), p_mesh.point(corner[1]), p_mesh.point(corner[2]))) {
            return false;
        }
    }
    return true;
}

} // namespace

Brush::Brush() : data(std::make_shared<Data>()) {}

Brush::Brush(std::shared_ptr<const Data> p_data) : data(std::move(p_data)) {}

Brush Brush::from_faces(const Faces &p_faces, double p_snap) {
    Points points;
    points.reserve(p_faces.size());
    for (const godot::Vector3 &point : p_faces) {
        points.emplace_back(point.x, point.y, point.z);
    }
    return Brush(data_from_points(points, p_snap));
}

Brush Brush::transformed(const godot::Transform3D &p_transform, double p_snap) const {
    if (is_empty()) {
        return *this;
    }
    const auto move = [&](const Point &p_point) {
        const double local[3] = {p_point.x(), p_point.y(), p_point.z()};
        double moved[3];
        for (int row = 0; row < 3; row++) {
            moved[row] = double(p_transform.origin[row]);
            for (int column = 0; column < 3; column++) {
                moved[row] += double(p_transform.basis[row][column]) * local[column];
            }
        }
        return snapped(Point(moved[0], moved[1], moved[2]), p_snap);
    };
    const bool mirrored = p_transform.basis.determinant() < 0;
    if (data->solid) {
        // A solid stays one if no two of its points, nor any face's three, come together. Snapping could still make
        // faces smaller than the snap cross; a cut finds that where it matters, in the faces it cuts.
        auto moved = std::make_shared<Data>(*data);
        for (const Vertex vertex : moved->mesh.vertices()) {
            moved->mesh.point(vertex) = move(moved->mesh.point(vertex));
        }
        if (keeps_its_shape(moved->mesh)) {
            if (mirrored) {
                // Each face keeps the side it faced.
                PMP::reverse_face_orientations(moved->mesh);
            }
            moved->find_bounds();
            return Brush(std::move(moved));
        }
    }
    Points points = data->wound();
    for (Point &point : points) {
        point = move(point);
    }
    if (mirrored) {
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
            std::swap(points[i + 1], points[i + 2]);
        }
    }
    return Brush(data_from_points(points, 0));
}

bool Brush::is_empty() const {
    return data->solid ? data->mesh.is_empty() : data->loose.empty();
}

std::size_t Brush::face_count() const {
    return data->solid ? data->mesh.number_of_faces() : data->loose.size() / 3;
}

bool Brush::is_solid() const {
    return data->solid;
}

Faces Brush::get_faces() const {
    const Points points = data->wound();
    Faces faces;
    faces.reserve(points.size());
    for (const Point &point : points) {
        faces.emplace_back(real_t(point.x()), real_t(point.y()), real_t(point.z()));
    }
    return faces;
}

namespace {

// Carries each face's side through the cut: a piece of a face has its face's, a copied face its original's.
class SideVisitor : public PMP::Corefinement::Default_visitor<Mesh> {
public:
    SideVisitor(Mesh &p_left, Mesh &p_right)
        : state(std::make_shared<State>(State{&p_left, reversed_map(p_left), reversed_map(p_right), false})) {}

    void before_subface_creations(Face p_face, Mesh &p_mesh) { state->cut_face_reversed = side_of(p_mesh)[p_face]; }
    void after_subface_created(Face p_face, Mesh &p_mesh) { side_of(p_mesh)[p_face] = state->cut_face_reversed; }
    void after_face_copy(Face p_from, const Mesh &p_from_mesh, Face p_to, Mesh &p_to_mesh) {
        side_of(p_to_mesh)[p_to] = side_of(p_from_mesh)[p_from];
    }

private:
    struct State {
        const Mesh *left;
        ReversedMap left_sides;
        ReversedMap right_sides;
        bool cut_face_reversed;
    };

    // The library copies its visitor, so the copies share one state.
    std::shared_ptr<State> state;

    ReversedMap &side_of(const Mesh &p_mesh) const {
        return &p_mesh == state->left ? state->left_sides : state->right_sides;
    }
};

// The exact boolean of two solids into the left one; false when the result would not be a manifold or the library
// refused the input.
bool corefine(Mesh &p_left, Operation p_operation, Mesh &p_right) {
    const auto parameters = CGAL::parameters::visitor(SideVisitor(p_left, p_right)).throw_on_self_intersection(true);
    try {
        switch (p_operation) {
        case Operation::UNION:
            return PMP::corefine_and_compute_union(p_left, p_right, p_left, parameters);
        case Operation::INTERSECTION:
            return PMP::corefine_and_compute_intersection(p_left, p_right, p_left, parameters);
        case Operation::SUBTRACTION:
            return PMP::corefine_and_compute_difference(p_left, p_right, p_left, parameters);
        }
    } catch (const std::exception &) {
        // A self-crossing found while cutting.
    }
    return false;
}

} // namespace

struct Merger {
    static Merged merge(const Brush &p_left, Operation p_operation, const Brush &p_right) {
        if (p_left.is_empty() || p_right.is_empty() || !CGAL::do_overlap(p_left.data->bounds, p_right.data->bounds)) {
            return {apart(p_left, p_operation, p_right), MergeOutcome::EXACT};
        }
        if (p_left.is_solid() && p_right.is_solid()) {
            auto result = std::make_shared<Brush::Data>(*p_left.data);
            Mesh right = p_right.data->mesh;
            if (corefine(result->mesh, p_operation, right)) {
                result->mesh.collect_garbage();
                result->find_bounds();
                return {Brush(std::move(result)), MergeOutcome::EXACT};
            }
            if (p_operation != Operation::UNION) {
                return {p_left, MergeOutcome::NOT_MANIFOLD};
            }
        }
        if (p_operation == Operation::UNION) {
            return {joined(p_left, p_right), MergeOutcome::FACES_JOINED};
        }
        return {p_left, p_right.is_solid() ? MergeOutcome::LEFT_NOT_SOLID : MergeOutcome::RIGHT_NOT_SOLID};
    }

    // Whether the brushes' boxes meet, touching included. Solids whose boxes do not need no cut to be united.
    static bool boxes_meet(const Brush &p_a, const Brush &p_b) {
        return CGAL::do_overlap(p_a.data->bounds, p_b.data->bounds);
    }

    // Solids no two of whose boxes meet, as one solid: their surfaces side by side.
    static Brush joined_apart(const std::vector<Brush> &p_solids) {
        auto result = std::make_shared<Brush::Data>(*p_solids.front().data);
        for (std::size_t i = 1; i < p_solids.size(); i++) {
            result->mesh.join(p_solids[i].data->mesh);
            result->bounds += p_solids[i].data->bounds;
        }
        return Brush(std::move(result));
    }

private:
    // Brushes whose boxes do not meet (or one of them empty): nothing to cut.
    static Brush apart(const Brush &p_left, Operation p_operation, const Brush &p_right) {
        switch (p_operation) {
        case Operation::UNION:
            if (p_left.is_empty() || p_right.is_empty()) {
                return p_left.is_empty() ? p_right : p_left;
            }
            return joined(p_left, p_right);
        case Operation::INTERSECTION:
            return Brush();
        case Operation::SUBTRACTION:
            return p_left;
        }
        return p_left;
    }

    // Both brushes' faces; two solids apart from each other stay one solid.
    static Brush joined(const Brush &p_left, const Brush &p_right) {
        if (p_left.is_solid() && p_right.is_solid() && !boxes_meet(p_left, p_right)) {
            return joined_apart({p_left, p_right});
        }
        Points faces = p_left.data->wound();
        const Points right = p_right.data->wound();
        faces.insert(faces.end(), right.begin(), right.end());
        return Brush(loose_data(std::move(faces)));
    }
};

Merged merge(const Brush &p_left, Operation p_operation, const Brush &p_right) {
    return Merger::merge(p_left, p_operation, p_right);
}

namespace {

// The union of the brushes, the two smallest first, as Huffman joins codes: small pieces are cut together while
// they are small, and the large ones take their cuts at once, not one small piece at a time.
Merged union_of(const std::vector<Brush> &p_brushes) {
    struct Piece {
        Merged merged;
        std::size_t order;
    };
    const auto larger = [](const Piece &p_a, const Piece &p_b) {
        const std::size_t a = p_a.merged.brush.face_count();
        const std::size_t b = p_b.merged.brush.face_count();
        return a != b ? a > b : p_a.order > p_b.order;
    };
    std::priority_queue<Piece, std::vector<Piece>, decltype(larger)> pieces(larger);
    std::size_t order = 0;
    for (const Brush &brush : p_brushes) {
        pieces.push({{brush, MergeOutcome::EXACT}, order++});
    }
    while (pieces.size() > 1) {
        const Piece first = pieces.top();
        pieces.pop();
        const Piece second = pieces.top();
        pieces.pop();
        Merged both = merge(first.merged.brush, Operation::UNION, second.merged.brush);
        if (first.merged.outcome != MergeOutcome::EXACT || second.merged.outcome != MergeOutcome::EXACT) {
            both.outcome = MergeOutcome::FACES_JOINED;
        }
        pieces.push({both, order++});
    }
    return pieces.top().merged;
}

bool all_solid(const std::vector<Brush> &p_brushes) {
    return std::all_of(p_brushes.begin(), p_brushes.end(), [](const Brush &p_brush) { return p_brush.is_solid(); });
}

// The non-empty solids in layers, each layer one solid: a solid goes into the first layer where its box meets none
// of the others', so a layer is its solids side by side, with no cut. Solids whose boxes meet the most others go
// first, so the first layer holds them.
std::vector<Brush> layers_apart(const std::vector<Brush> &p_solids) {
    std::vector<Brush> solids;
    std::copy_if(p_solids.begin(), p_solids.end(), std::back_inserter(solids),
                 [](const Brush &p_solid) { return !p_solid.is_empty(); });
    std::vector<std::size_t> meetings(solids.size(), 0);
    for (std::size_t a = 0; a < solids.size(); a++) {
        for (std::size_t b = a + 1; b < solids.size(); b++) {
            if (Merger::boxes_meet(solids[a], solids[b])) {
                meetings[a]++;
                meetings[b]++;
            }
        }
    }
    std::vector<std::size_t> order(solids.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t p_a, std::size_t p_b) { return meetings[p_a] > meetings[p_b]; });
    std::vector<std::vector<Brush>> layers;
    for (const std::size_t index : order) {
        const Brush &solid = solids[index];
        const auto fits = [&](const std::vector<Brush> &p_layer) {
            return std::none_of(p_layer.begin(), p_layer.end(),
                                [&](const Brush &p_other) { return Merger::boxes_meet(solid, p_other); });
        };
        const auto layer = std::find_if(layers.begin(), layers.end(), fits);
        if (layer == layers.end()) {
            layers.push_back({solid});
        } else {
            layer->push_back(solid);
        }
    }
    std::vector<Brush> joined;
    for (const std::vector<Brush> &layer : layers) {
        joined.push_back(layer.size() == 1 ? layer.front() : Merger::joined_apart(layer));
    }
    return joined;
}

// The union of solids by layers: the later layers first, the smallest first, then the first layer, so that the
// solids that meet the most others take all their cuts at once. Not EXACT when a cut is not.
Merged union_by_layers(const std::vector<Brush> &p_solids) {
    std::vector<Brush> layers = layers_apart(p_solids);
    if (layers.size() < 2) {
        return {layers.empty() ? Brush() : layers.front(), MergeOutcome::EXACT};
    }
    const Brush most_met = layers.front();
    layers.erase(layers.begin());
    const Merged rest = union_of(layers);
    if (rest.outcome != MergeOutcome::EXACT) {
        return rest;
    }
    return merge(rest.brush, Operation::UNION, most_met);
}

// A run of unions: by layers when all are solids; smallest pieces first when one is not, or when a cut by layers
// could not be made exactly, which keeps every cut that can be made.
Merged union_of_run(const std::vector<Brush> &p_run) {
    if (all_solid(p_run)) {
        const Merged layered = union_by_layers(p_run);
        if (layered.outcome == MergeOutcome::EXACT) {
            return layered;
        }
    }
    return union_of(p_run);
}

// Each brush applied to p_left in turn, an outcome each.
Brush in_turn(Brush p_left, Operation p_operation, const std::vector<Brush> &p_brushes,
              std::vector<MergeOutcome>::iterator r_outcomes) {
    for (const Brush &brush : p_brushes) {
        const Merged merged = merge(p_left, p_operation, brush);
        p_left = merged.brush;
        *r_outcomes++ = merged.outcome;
    }
    return p_left;
}

// p_left less a run of solids, a cut per layer of those whose boxes meet its box. Not EXACT when a cut is not.
Merged difference_by_layers(const Brush &p_left, const std::vector<Brush> &p_solids) {
    std::vector<Brush> meeting;
    std::copy_if(p_solids.begin(), p_solids.end(), std::back_inserter(meeting),
                 [&](const Brush &p_solid) { return Merger::boxes_meet(p_left, p_solid); });
    Merged result = {p_left, MergeOutcome::EXACT};
    for (const Brush &layer : layers_apart(meeting)) {
        result = merge(result.brush, Operation::SUBTRACTION, layer);
        if (result.outcome != MergeOutcome::EXACT) {
            break;
        }
    }
    return result;
}

// A run of subtractions: by layers when all are solids, else, or when a cut by layers could not be made exactly,
// one at a time, each with its own outcome.
Brush difference_of_run(const Brush &p_left, const std::vector<Brush> &p_run,
                        std::vector<MergeOutcome>::iterator r_outcomes) {
    if (p_left.is_solid() && all_solid(p_run)) {
        const Merged layered = difference_by_layers(p_left, p_run);
        if (layered.outcome == MergeOutcome::EXACT) {
            return layered.brush;
        }
    }
    return in_turn(p_left, Operation::SUBTRACTION, p_run, r_outcomes);
}

} // namespace

Brush combine(const Brush &p_start, const std::vector<Operand> &p_operands, std::vector<MergeOutcome> &r_outcomes) {
    r_outcomes.assign(p_operands.size(), MergeOutcome::EXACT);
    Brush result = p_start;
    std::size_t next = 0;
    while (next < p_operands.size()) {
        const Operation operation = p_operands[next].operation;
        const auto outcomes = r_outcomes.begin() + std::ptrdiff_t(next);
        std::vector<Brush> run;
        while (next < p_operands.size() && p_operands[next].operation == operation) {
            run.push_back(p_operands[next++].brush);
        }
        switch (operation) {
        case Operation::UNION: {
            // A run of unions, with what came before it, is one union in whatever order is cheapest.
            run.insert(run.begin(), result);
            const Merged merged = union_of_run(run);
            result = merged.brush;
            std::fill(outcomes, outcomes + std::ptrdiff_t(run.size() - 1), merged.outcome);
            break;
        }
        case Operation::SUBTRACTION:
            // Taking solids away is taking their union away, in any order.
            result = difference_of_run(result, run, outcomes);
            break;
        case Operation::INTERSECTION:
            result = in_turn(result, operation, run, outcomes);
            break;
        }
    }
    return result;
}

} // namespace engine::csg
