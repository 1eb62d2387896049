#pragma once
// A trigger that feeds its teleport the balls entering it in the accepted direction (every
// direction when it has no marker).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/table/TableElements.h"

namespace engine {
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class Teleport;

class TeleportTrigger : public engine::Component {
public:
    engine::Ref<Teleport> teleport;
    /// Its right direction points out of the teleport; optional.
    engine::Ref<engine::Transform> teleportTriggerDirecion;
    /// Degrees, 1-180: the width of the cone of accepted entry directions.
    float acceptedAngle = 90;

    bool CheckBallAndTriggerDirection(engine::Rigidbody* rigid);

    void OnEnable() override { _element.Enable(*this); }
    void OnDisable() override { _element.Disable(*this); }
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

private:
    TableElement _element;  // reached by a ball its teleport takes
};

}  // namespace game
