#pragma once
// A shape made of triangles: Vertices (local positions) and Triangles (three vertex indices
// each), or, when no vertices are given, the built-in mesh Primitive (the renderers' shapes).
// Convex colliders use the points' convex hull; others are exact triangle surfaces, which only
// static colliders can be: a non-convex mesh on a rigid body also uses its hull.
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <vector>

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    bool Convex() const { return _convex; }
    void SetConvex(bool convex);
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    PrimitiveType Primitive() const { return _primitive; }
    void SetPrimitive(PrimitiveType primitive);

    static void Register(TypeRegistry& types);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) override;

    bool _convex = false;
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    PrimitiveType _primitive = PrimitiveType::Box;
    std::unique_ptr<btTriangleMesh> _triangleData;  // what a triangle-surface shape reads
};

}  // namespace engine
