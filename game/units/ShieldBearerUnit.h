#pragma once
// A soldier carrying a solid shield that stops the ball once: a ball striking the shield breaks
// it and bounces off, leaving the soldier alive. When the soldier dies its shield, if it still
// has one, stops meeting the ball. The shield is not restored when the soldier is reused.
#include "engine/scene/Ref.h"
#include "game/units/EnemyUnit.h"

namespace engine {
class SceneObject;
class TypeRegistry;
struct Collision;
}  // namespace engine

namespace game {

class ShieldBearerUnit : public EnemyUnit {
public:
    /// A child with its own solid collider; ball contacts with it reach the soldier.
    engine::Ref<engine::SceneObject> Shield;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnUnitDeath(bool byBall) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
