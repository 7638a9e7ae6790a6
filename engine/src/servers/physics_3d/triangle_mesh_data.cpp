/*
 * Keeps triangle corners and builds one Bullet tree over them, which each created shape wraps with
 * its own scale. The mesh reads the corner and index vectors in place and the tree reads the mesh,
 * so neither vector may change after construction.
 */
#include "servers/physics_3d/triangle_mesh_data.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine::physics {

TriangleMeshData::TriangleMeshData(const std::vector<godot::Vector3> &p_faces, bool p_backface_collision)
    : corners(p_faces), backface_collision(p_backface_collision) {
    // Rounds down, so leftover corners form no triangle: 7 corners give 2. With none, mesh and
    // tree stay null.
    const int triangles = int(corners.size() / 3);
    if (triangles == 0) {
        return;
    }
    indices.reserve(size_t(triangles) * 3);
    for (int i = 0; i < triangles; i++) {
        // Bullet's front is counter-clockwise, the engine's clockwise.
        indices.insert(indices.end(), {3 * i, 3 * i + 2, 3 * i + 1});
    }
    static_assert(sizeof(godot::Vector3) == 3 * sizeof(btScalar), "corners are read as three packed scalars");
    mesh =
        std::make_unique<btTriangleIndexVertexArray>(triangles, indices.data(), int(3 * sizeof(int)),
                                                     int(corners.size()), &corners[0].x, int(sizeof(godot::Vector3)));
    tree = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}

TriangleMeshData::~TriangleMeshData() = default;

// The scaled shape points at the shared tree, so this object must outlive it. Without triangles
// the result is null.
std::unique_ptr<btCollisionShape> TriangleMeshData::create_bullet_shape(const godot::Vector3 &p_scale) const {
    if (tree == nullptr) {
        return nullptr;
    }
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), to_bullet(p_scale));
}

std::vector<godot::Vector3> TriangleMeshData::faces() const {
    // Drops the same leftover corners as the constructor, so the faces match Bullet's triangles.
    return std::vector<godot::Vector3>(corners.begin(), corners.begin() + (corners.size() / 3) * 3);
}

bool TriangleMeshData::has_backface_collision() const {
    return backface_collision;
}

} // namespace engine::physics
