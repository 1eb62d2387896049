/*
 * Supplies a Bullet capsule for the collider base class, turning a full height and an axis number
 * into the shape type and lengths Bullet expects. Each setter stores its value before reporting
 * the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/reflect/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Register(TypeRegistry& types) {
    types.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("Center", &CapsuleCollider::_center)
        .Field("Radius", &CapsuleCollider::_radius)
        .Field("Height", &CapsuleCollider::_height)
        .Field("Direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = direction;
    GeometryChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) {
    // The setter stores any number, so it is clamped before it indexes the scale; 7 becomes 2, the
    // Z axis.
    int axis = std::clamp(_direction, 0, 2);
    float along = std::fabs(scale[axis]);
    float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    float radius = std::fabs(_radius) * across;
    // Bullet wants the distance between the cap centres. Radius 0.5 and height 2, scaled by 2
    // along the axis only, give 4 - 1 = 3.
    float between = std::max(0.0f, std::fabs(_height) * along - 2.0f * radius);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
        default: return std::make_unique<btCapsuleShape>(radius, between);
    }
}

}  // namespace engine
