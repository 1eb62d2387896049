/*
 * Supplies a Bullet box for the collider base class. The setters store the value first and then
 * report the change, so that a rebuilt shape sees it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConversions.h"
#include "engine/reflect/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <cmath>

namespace engine {

void BoxCollider::Register(TypeRegistry& types) {
    types.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("Center", &BoxCollider::_center)
        .Field("Size", &BoxCollider::_size);
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    GeometryChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) {
    Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
    // Bullet takes half extents, which must not be negative: a size of 2 under a scale of -3 gives
    // 3.
    return std::make_unique<btBoxShape>(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

}  // namespace engine
