#pragma once

#include "servers/physics_3d/shape_data.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine::physics {

// Loose triangles, kept once in a Bullet bounding volume tree that every use scales. Bullet's triangle N is face
// N; Bullet winds it so that its normal is the face's front.
class TriangleMeshData : public ShapeData {
public:
    // Three corners a triangle, clockwise seen from the front; a count that is no multiple of 3 is the caller's
    // error to report.
    TriangleMeshData(const std::vector<godot::Vector3> &p_faces, bool p_backface_collision);
    ~TriangleMeshData() override;
    TriangleMeshData(const TriangleMeshData &) = delete;
    TriangleMeshData &operator=(const TriangleMeshData &) = delete;

    std::unique_ptr<btCollisionShape> create_bullet_shape(const godot::Vector3 &p_scale) const override;
    std::vector<godot::Vector3> faces() const override;
    // Without it, what touches a triangle is pushed out along the triangle's front.
    bool has_backface_collision() const;

private:
    std::vector<godot::Vector3> corners;
    std::vector<int> indices;
    bool backface_collision = false;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

} // namespace engine::physics
