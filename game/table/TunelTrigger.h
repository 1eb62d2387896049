#pragma once
// The trigger at one end of a tunnel, below the Tunel in the hierarchy. A ball entering it in
// the accepted direction is handed to the tunnel; without a Tunel above it, it ignores balls.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/table/TableElements.h"
#include "game/table/TunelDirection.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class TunelTrigger : public engine::Component {
public:
    TunelDirection tunelDirection = TunelDirection::In;
    /// Its own trigger collider, off while a ball is inside the tunnel.
    engine::Ref<engine::Collider> coll;
    /// Its right direction points out of the tunnel.
    engine::Ref<engine::Transform> tunelTriggerDirecion;
    /// Degrees, 1-180.
    float acceptedAngle = 90;

    bool CheckBallAndTriggerDirection(engine::Rigidbody* rigid);
    void EnableCollider(bool v);

    /// An end the ball can enter by is a table element (a one-way tunnel's Out end is not).
    void OnEnable() override;
    void OnDisable() override { _element.Disable(*this); }
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

private:
    TableElement _element;  // reached by a ball its tunnel takes in at this end
};

}  // namespace game
