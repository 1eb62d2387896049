/*
 * Supplies a sphere's geometry to the collider base; changing the centre or radius reports a
 * geometry change.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Register(TypeRegistry& types) {
    types.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("Center", &SphereCollider::_center)
        .Field("Radius", &SphereCollider::_radius);
}

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    GeometryChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) {
    // Absolute values keep mirrored scales and negative radii from giving a negative size: radius
    // 0.5 under scale (1, -3, 2) becomes 1.5.
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::fabs(_radius) * largest);
}

}  // namespace engine
