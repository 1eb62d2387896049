#pragma once
// The boss that smashes buildings: with DestroysDynamics it walks to the nearest building (a
// bumper or the base) and strikes it once per second until it falls, then moves on to the next
// nearest; without, it goes straight for the base. Whenever its target falls, by its own strike
// or by something else, it looks for the next building. Its update does not look at IsDead, so
// a dying boss that was striking strikes on; one that falls on its way stays where it fell.
#include "engine/scene/Ref.h"
#include "game/core/OnceInSeconds.h"
#include "game/units/BossUnit.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class MeleeBossUnit : public BossUnit {
public:
    void OnSpawn() override;
    void FindNextTarget();

    void Awake() override;
    void Update() override;

    Unit* CurrentTarget() const { return _currentTarget.Get(); }

    static void Register(engine::TypeRegistry& types);

protected:
    /// The building being attacked or walked to.
    engine::Ref<Unit> _currentTarget;

private:
    OnceInSeconds _attackTimer{1.0f};
    std::vector<Unit*> _buildings = ReservedBuildings();  // FindNextTarget's kept buffer
    static std::vector<Unit*> ReservedBuildings();
};

}  // namespace game
