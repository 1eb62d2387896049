/*
 * Builds a Bullet shape from the collider's own triangles or, without vertices, from a built-in
 * mesh. Each setter stores its data and then reports the change through GeometryChanged.
 * CreateShape reads the stored fields, applies the scale to the points and returns a convex hull,
 * a triangle surface or an empty shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletConversions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

// Defined here, where btTriangleMesh is a complete type, because the unique_ptr member needs its
// destructor.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Register(TypeRegistry& types) {
    types.Component<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("Convex", &MeshCollider::_convex)
        .Field("Vertices", &MeshCollider::_vertices)
        .Field("Triangles", &MeshCollider::_triangles)
        .Field("Primitive", &MeshCollider::_primitive);
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    GeometryChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    _vertices = std::move(vertices);
    _triangles = std::move(triangles);
    GeometryChanged();
}

void MeshCollider::SetPrimitive(PrimitiveType primitive) {
    _primitive = primitive;
    GeometryChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, bool onBody) {
    // Copies, because the scaling below works in place and the stored vertices must stay unscaled
    // for the next build.
    std::vector<Vector3> points = _vertices;
    std::vector<int> indices = _triangles;
    if (points.empty()) {
        const Mesh& mesh = Mesh::Primitive(_primitive);
        points = mesh.positions;
        indices.assign(mesh.indices.begin(), mesh.indices.end());
    }
    for (Vector3& point : points) point = Vector3::Scale(point, scale);

    // Frees what an earlier triangle shape reads, so that shape must no longer be in use.
    _triangleData.reset();
    if (_convex || onBody) {
        if (points.empty()) return std::make_unique<btEmptyShape>();
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update until all points are in; recalcLocalAabb
        // then does it once.
        for (const Vector3& point : points) hull->addPoint(ToBullet(point), false);
        hull->recalcLocalAabb();
        return hull;
    }

    auto data = std::make_unique<btTriangleMesh>();
    auto count = static_cast<int>(points.size());
    // Leftover indices are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            LogError("MeshCollider on '{}': triangle {} names a vertex outside 0..{}", GetSceneObject().Name(), i / 3,
                     count - 1);
            continue;
        }
        data->addTriangle(ToBullet(points[static_cast<size_t>(a)]), ToBullet(points[static_cast<size_t>(b)]),
                          ToBullet(points[static_cast<size_t>(c)]));
    }
    if (data->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    // The shape keeps a plain pointer to the data, so _triangleData takes ownership; the move
    // leaves its address unchanged.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
    _triangleData = std::move(data);
    return shape;
}

}  // namespace engine
