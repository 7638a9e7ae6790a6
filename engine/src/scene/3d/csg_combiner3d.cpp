/*
 * Defines the combiner's constructor and destructor, which add nothing of their own.
 */
#include <godot_cpp/classes/csg_combiner3d.hpp>

namespace godot {

CSGCombiner3D::CSGCombiner3D() = default;

CSGCombiner3D::~CSGCombiner3D() = default;

} // namespace godot
