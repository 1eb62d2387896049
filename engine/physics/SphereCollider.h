#pragma once
// A sphere of Radius around Center; the radius grows with the largest axis of the scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    static void Register(TypeRegistry& types);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) override;
    Vector3 ShapeCenter() const override { return _center; }

    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
