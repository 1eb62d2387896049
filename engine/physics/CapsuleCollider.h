#pragma once
// A capsule around Center along the local axis Direction (0 = X, 1 = Y, 2 = Z): Height is its
// full length, caps included (a height below twice the radius gives a sphere). The radius grows
// with the larger of the two other axes of the scale, the height with the axis's own.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    static void Register(TypeRegistry& types);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) override;
    Vector3 ShapeCenter() const override { return _center; }

    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
