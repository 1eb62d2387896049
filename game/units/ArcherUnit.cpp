/*
 * Gives a marching soldier a bow. Shots come from two sides: an arrival calls Shoot directly,
 * while OnUpdate calls it on the cooldown once the path's end has been reached. Both go through
 * the same search and end in ShootAtTarget, which starts the cooldown again.
 */
#include "game/units/ArcherUnit.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Tags.h"
#include "game/units/BattleCounters.h"
#include "game/units/Projectile.h"
#include "game/units/UnitsFormationBase.h"

#include <algorithm>

namespace game {

void ArcherUnit::Start() {
    _canShoot = true;
    // Worked out once, so a later change of Firerate has no effect; a rate of 2 gives half a
    // second between shots.
    _shootDelay = 1.0f / Firerate;
}

void ArcherUnit::OnUnitOnPosition() { Shoot(); }

// The archer stays where its path ended.
void ArcherUnit::OnUnitOnPathEnd() { _pathEnd = true; }

void ArcherUnit::OnUpdate() {
    if (!_pathEnd) return;
    // Comes before the test below, so the archer can shoot in the very frame its cooldown ends.
    if (!_canShoot && engine::Time::TimeSinceLevelLoad() >= _shootTime + _shootDelay) _canShoot = true;
    if (_canShoot) Shoot();
}

void ArcherUnit::Shoot() {
    const std::vector<engine::Collider*>& found =
        _search.Around(GetTransform().Position(), GameplayConfiguration::instance()->EnemyArchersRange);
    // Player units get a full pass of their own before the base is considered, so a unit in range
    // is preferred even when the base is nearer.
    for (engine::Collider* collider : found) {
        if (!collider->CompareTag(Tags::PLAYER_UNIT)) continue;
        Unit* unit = collider->GetComponent<Unit>();
        if (!unit || unit->IsDead || Claimed(*unit)) continue;
        _target = unit;
        // The claim makes the formation's other archers pass over this unit. The base is never
        // claimed below, so they can all shoot at it together.
        Formation->TargetList.emplace_back(unit);
        ShootAtTarget();
        return;
    }
    for (engine::Collider* collider : found) {
        if (!collider->CompareTag(Tags::BASE_HEALTH)) continue;
        Unit* base = collider->GetComponent<Unit>();
        if (!base || base->IsDead) continue;
        _target = base;
        ShootAtTarget();
        return;
    }
}

bool ArcherUnit::Claimed(const Unit& unit) const {
    return std::ranges::any_of(Formation->TargetList,
                               [&unit](const engine::Ref<Unit>& claimed) { return claimed.Get() == &unit; });
}

void ArcherUnit::ShootAtTarget() {
    Projectile::Launch(ProjectilePrefab.Get(), *this, GetTransform().Position(), *_target,
                       BattleCounters::ENEMY_ARROWS_SHOT);
    // Only an actual shot starts the cooldown; a search that finds nothing leaves _canShoot as it
    // was.
    _shootTime = engine::Time::TimeSinceLevelLoad();
    _canShoot = false;
    SoundPlayer::Play(Sound::Enemy_ArcherShoot);
}

void ArcherUnit::Register(engine::TypeRegistry& types) {
    types.Component<ArcherUnit>("ArcherUnit")
        .Base<EnemyUnit>()
        .Field("ProjectilePrefab", &ArcherUnit::ProjectilePrefab)
        .Field("Firerate", &ArcherUnit::Firerate);
}

}  // namespace game
