#pragma once

#include "scene/resources/face_builders.h"

#include <godot_cpp/variant/transform3d.hpp>

#include <memory>
#include <vector>

// The boolean operations of the CSG nodes. The geometry library behind them stays inside csg_boolean.cpp, so
// that its build cost is paid by that one file.
namespace engine::csg {

enum class Operation {
    UNION,
    INTERSECTION,
    SUBTRACTION,
};

// A CSG node's geometry: the solid a closed surface bounds, with each face keeping the side the node gave it.
// Faces that bound no solid (an open or self-crossing surface) stay loose: unions add them as they are, the other
// operations cannot use them. Brushes are values; copies share their data.
class Brush {
public:
    // The empty solid.
    Brush();

    // Triangles in the engine's winding, their points rounded to multiples of p_snap first (none when 0). A closed
    // surface around no volume is empty.
    static Brush from_faces(const Faces &p_faces, double p_snap);
    // The brush moved by p_transform, its points rounded to multiples of p_snap.
    Brush transformed(const godot::Transform3D &p_transform, double p_snap) const;

    bool is_empty() const;
    bool is_solid() const;
    std::size_t face_count() const;
    Faces get_faces() const;

    struct Data;

private:
    explicit Brush(std::shared_ptr<const Data> p_data);

    std::shared_ptr<const Data> data;

    friend struct Merger;
};

enum class MergeOutcome {
    // The exact boolean.
    EXACT,
    // A union whose faces were put together without cutting: the operands' surfaces meet only where the exact
    // result would not be a manifold (along an edge or at a point), or one bounds no solid.
    FACES_JOINED,
    // The left operand unchanged, as the right one bounds no solid.
    RIGHT_NOT_SOLID,
    // The left operand unchanged, as it bounds no solid.
    LEFT_NOT_SOLID,
    // The left operand unchanged: the exact result is not a manifold surface.
    NOT_MANIFOLD,
};

struct Merged {
    Brush brush;
    MergeOutcome outcome = MergeOutcome::EXACT;
};

Merged merge(const Brush &p_left, Operation p_operation, const Brush &p_right);

struct Operand {
    Operation operation = Operation::UNION;
    Brush brush;
};

// p_start with each operand applied in turn, as a CSG node combines its children. A run of unions, or of
// subtractions (taking away each is taking away their union), is done in the order that cuts least: solids whose
// boxes do not meet are put side by side and cut as one. One outcome per operand; the operands of a run of unions
// share theirs.
Brush combine(const Brush &p_start, const std::vector<Operand> &p_operands, std::vector<MergeOutcome> &r_outcomes);

} // namespace engine::csg
