#pragma once
// A soldier that explodes when knocked over: the blast kills every soldier around it by damage
// (so the kamikazes it kills do not explode in turn) and throws every loose body about. Its
// bomber sound plays at most once per 0.1 seconds however many kamikazes die, and it makes no
// sound of its own on reaching the base. A kamikaze that blew up leaves no body to fall: its
// model is gone until it comes back from its pool.
#include "game/core/ColliderBuffer.h"
#include "game/core/OnceInSeconds.h"
#include "game/units/EnemyUnit.h"

namespace engine {
class Collider;
class TypeRegistry;
}

namespace game {

class KamikazeUnit : public EnemyUnit {
public:
    /// Shared by every kamikaze.
    static OnceInSeconds explosionSoundTimer;

    void OnUnitDeath(bool byBall) override;
    void OnDeathByBaseSound() override {}
    void OnReturnToPool() override;

    static void Register(engine::TypeRegistry& types);

protected:
    void Knock(const engine::Vector3& velocity) override;

private:
    void Explode();

    ColliderBuffer _inBlast;  // kept, so a blast allocates nothing
    bool _exploded = false;   // in this death
};

}  // namespace game
