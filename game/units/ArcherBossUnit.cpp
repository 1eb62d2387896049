/*
 * Drives the boss through Go, Wait and Attack from Update, one spot after another. OnSpawn looks
 * up the base once and sends the boss to the first spot; from then on the three state checks run
 * in sequence each frame, so a state entered by one check is handled by the next in the same
 * frame. Both kinds of arrow start at the boss's position and add to the same counter.
 */
#include "game/units/ArcherBossUnit.h"

#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Tags.h"
#include "game/units/BattleCounters.h"
#include "game/units/Battlefield.h"
#include "game/units/Projectile.h"

namespace game {

void ArcherBossUnit::OnSpawn() {
    CurrentSpot = 0;
    Battlefield* field = Battlefield::Current();
    // Without a battlefield, a base or a Unit on it the target is left as it was; while it is
    // empty the boss tours on and ShootAtTarget does nothing.
    if (engine::Transform* base = field ? field->Base() : nullptr) _currentTarget = base->GetSceneObject().GetComponent<Unit>();
    SetDestination(ShootSpots[0]);
}

void ArcherBossUnit::Update() {
    const float now = engine::Time::TimeSinceLevelLoad();
    if (_currentAction == BossAction::Go &&
        engine::Vector3::Distance(GetTransform().Position(), _agent->Destination()) <= epsilon) {
        _currentAction = BossAction::Wait;
        _waitStart = now;
        if (_currentTarget) Face(*_currentTarget);
        // Rearmed on each arrival, which limits the shot at a player unit to one per stop.
        _waitShoot = false;
    }
    if (_currentAction == BossAction::Wait) {
        if (!_waitShoot) {
            ShootNearbyPlayerUnit();
            _waitShoot = true;
        }
        // With a WaitTime of 0 this holds at once, and the boss arrives, shoots and picks its next
        // spot in a single frame.
        if (now >= _waitStart + WaitTime) {
            _currentAction = BossAction::Attack;
            // The shot at a player unit may have turned the boss away, so it faces the base again
            // before firing.
            if (_currentTarget) Face(*_currentTarget);
        }
    }
    if (_currentAction == BossAction::Attack) {
        ShootAtTarget();
        // With three spots the index runs 0, 1, 2, 0; it advances even if there was no base to
        // shoot at.
        CurrentSpot = (CurrentSpot + 1) % static_cast<int32_t>(ShootSpots.size());
        SetDestination(ShootSpots[static_cast<size_t>(CurrentSpot)]);
    }
    Animate();
}

void ArcherBossUnit::ShootNearbyPlayerUnit() {
    const engine::Vector3 at = GetTransform().Position();
    // The search returns the nearest first, so the first collider that passes the checks is the
    // one to shoot.
    for (engine::Collider* collider : _search.Around(at, PLAYER_UNIT_RANGE)) {
        if (!collider->CompareTag(Tags::PLAYER_UNIT)) continue;
        Unit* unit = collider->GetComponent<Unit>();
        if (!unit || unit->IsDead) continue;
        Projectile::Launch(ProjectilePrefab.Get(), *this, at, *unit, BattleCounters::ENEMY_ARROWS_SHOT);
        Face(*unit);
        return;
    }
}

void ArcherBossUnit::ShootAtTarget() {
    Unit* base = _currentTarget.Get();
    if (!base) return;
    Projectile::Launch(ProjectilePrefab.Get(), *this, GetTransform().Position(), *base,
                       BattleCounters::ENEMY_ARROWS_SHOT);
    SoundPlayer::Play(Sound::Boss_ArcherShoots);
}

void ArcherBossUnit::Face(const Unit& unit) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 target = unit.GetTransform().Position();
    target.y = transform.Position().y;
    // A unit straight above or below leaves no horizontal direction to look in, so the boss keeps
    // its facing.
    if (target != transform.Position()) transform.LookAt(target);
}

void ArcherBossUnit::Register(engine::TypeRegistry& types) {
    types.Component<ArcherBossUnit>("ArcherBossUnit")
        .Base<BossUnit>()
        .Field("ProjectilePrefab", &ArcherBossUnit::ProjectilePrefab)
        .Field("WaitTime", &ArcherBossUnit::WaitTime)
        .Field("ShootSpots", &ArcherBossUnit::ShootSpots)
        .Field("CurrentSpot", &ArcherBossUnit::CurrentSpot);
}

}  // namespace game
