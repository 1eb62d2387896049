#pragma once
// A box of Size, centred at Center in the object's local frame.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);

    static void Register(TypeRegistry& types);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) override;
    Vector3 ShapeCenter() const override { return _center; }

    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
