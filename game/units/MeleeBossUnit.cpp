#include "game/units/MeleeBossUnit.h"

#include "engine/nav/NavAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/core/MathHelper.h"
#include "game/core/SoundPlayer.h"
#include "game/units/Battlefield.h"

#include <vector>

namespace game {

void MeleeBossUnit::OnSpawn() {
    IsDead = false;
    if (DestroysDynamics) {
        FindNextTarget();
        return;
    }
    Battlefield* field = Battlefield::Current();
    engine::Transform* base = field ? field->Base() : nullptr;
    if (!base) return;
    _currentTarget = base->GetSceneObject().GetComponent<Unit>();
    SetDestination(base->Position());
}

void MeleeBossUnit::Awake() {
    BossUnit::Awake();
    // The engine's list of units starts with the boss (made with the level's pools), not at its
    // first search during play.
    engine::EnabledComponents<Unit>();
}

std::vector<Unit*> MeleeBossUnit::ReservedBuildings() {
    std::vector<Unit*> buildings;
    buildings.reserve(64);  // more than a table's buildings
    return buildings;
}

void MeleeBossUnit::FindNextTarget() {
    // The engine's list of units and a kept buffer: a search while the boss walks allocates nothing.
    _buildings.clear();
    for (Unit* unit : engine::EnabledComponents<Unit>())
        if (unit->IsBuilding && unit->HP > 0) _buildings.push_back(unit);
    Unit* nearest = MathHelper::GetClosest(*this, _buildings);
    _currentTarget = nearest;
    if (nearest) SetDestination(nearest->GetTransform().Position());
}

void MeleeBossUnit::Update() {
    // A target felled by something else (the ball, an arrow) sends the boss on as its own strike
    // would. A boss that found no building has no target set, so it does not search every frame.
    if (_currentTarget.WasSet() && (!_currentTarget || _currentTarget->HP <= 0)) FindNextTarget();
    // Arriving needs a route: a boss that fell on its way (its agent off, so its destination
    // reads as where it lies) has not reached the base and must not strike it from there.
    if (_currentAction == BossAction::Go && _agent->Enabled() &&
        engine::Vector3::Distance(GetTransform().Position(), _agent->Destination()) <= epsilon)
        _currentAction = BossAction::Attack;

    Unit* target = _currentTarget.Get();
    if (_currentAction == BossAction::Attack && target && target->HP > 0 && _attackTimer.Check()) {
        target->OnHit(Attack);
        SoundPlayer::Play(Sound::Boss_ArcherHits);
        // A felled bumper may already be gone.
        if (!_currentTarget || _currentTarget->HP <= 0) FindNextTarget();
    }
    Animate();
}

void MeleeBossUnit::Register(engine::TypeRegistry& types) {
    types.Component<MeleeBossUnit>("MeleeBossUnit")
        .Base<BossUnit>()
        .Method("FindNextTarget", &MeleeBossUnit::FindNextTarget);
}

}  // namespace game
