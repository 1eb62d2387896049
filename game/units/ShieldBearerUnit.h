#pragma once
// A soldier carrying a solid shield that stops the ball once: a ball striking the shield breaks
// it (the shield is put away) and bounces off, leaving the soldier alive. When the soldier dies
// its shield, if it still has one, stops meeting the ball. A soldier taken again from its pool
// carries its shield anew, as it was authored.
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
    /// A child with its own solid collider; ball contacts with it reach the soldier. Inactive
    /// once broken.
    engine::Ref<engine::SceneObject> Shield;

    /// Whether the shield is still up.
    bool HasShield() const;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnUnitDeath(bool byBall) override;
    void OnReturnToPool() override;

    static void Register(engine::TypeRegistry& types);

private:
    int _shieldLayer = 0;  // the shield's authored layer, given back on reuse
};

}  // namespace game
