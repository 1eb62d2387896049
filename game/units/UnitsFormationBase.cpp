/*
 * Moves a pooled group of soldiers from waypoint to waypoint as a small state machine. OnSpawn
 * empties the per-soldier lists and lets the derived class request soldiers; each one joins
 * through a callback that files it under the next id, the shared index into those lists. Soldiers
 * are reported arrived or dead by that id, and Update polls the lists to start the next leg when
 * no living soldier is still on its way. OnReturnToPool resets the counters, so it has to run
 * between two uses of the same formation.
 */
#include "game/units/UnitsFormationBase.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/ManagerInstance.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/UnitsPath.h"

#include <algorithm>

namespace game {
namespace {

// Room for this many soldiers is made when the formation is made (its pool is filled when the
// level loads), so a new wave allocates nothing; no wave brings more.
constexpr size_t kReservedSoldiers = 64;

}  // namespace

void UnitsFormationBase::Awake() {
    UnitsInFormation.reserve(kReservedSoldiers);
    UnitsPositionsOffsets.reserve(kReservedSoldiers);
    UnitsOnPosition.reserve(kReservedSoldiers);
    TargetList.reserve(kReservedSoldiers);
}

void UnitsFormationBase::Update() {
    switch (_actualFormationAction) {
        case UnitAction::Formation:
        case UnitAction::Go:
            GetTransform().SetRotation(
                engine::Quaternion::LookRotation(Path->GetMoveDirection(ActualPathPoint), engine::Vector3::Up()));
            // _allSpawned keeps the group at the first waypoint while soldiers are still queued;
            // with none adopted yet, AllPresentOnPosition is true of the empty list.
            if (AllPresentOnPosition() && _allSpawned) Advance();
            break;
        case UnitAction::Wait:
            if (engine::Time::GameTime() - _waitStartTime >= Path->GetWaitTime(ActualPathPoint)) Advance();
            break;
        case UnitAction::PathEnd:
            break;
    }
}

bool UnitsFormationBase::AllPresentOnPosition() const {
    // An emptied entry is skipped, so a soldier that died on the way does not hold back the rest.
    for (size_t index = 0; index < UnitsInFormation.size(); ++index)
        if (UnitsInFormation[index] && !UnitsOnPosition[index]) return false;
    return true;
}

void UnitsFormationBase::Advance() {
    // On a path of three waypoints the index runs 0, 1, 2; arriving at 2 raises it to 3, which
    // equals the size and ends the march.
    ++ActualPathPoint;
    if (ActualPathPoint < static_cast<int>(Path->Points.size())) SetActionGo();
    else SetActionOnPathEnd();
}

void UnitsFormationBase::OnSpawn(UnitsPath* path) {
    Path = path;
    ActualPathPoint = 0;
    UnitsOnPosition.clear();
    UnitsPositionsOffsets.clear();
    UnitsInFormation.clear();
    OnFormationSpawn();
}

void UnitsFormationBase::SpawnUnit(Unit* unitPrefab) {
    auto* spawner = ManagerInstance::Get(EnemySpawnManager::instance, "EnemySpawnManager");
    if (!spawner) return;
    engine::Ref<UnitsFormationBase> self(this);
    // The callback may run later, so it holds a Ref and tests it: a formation that has gone by
    // then is not called.
    spawner->SpawnEnemy(unitPrefab, this, [self](Unit* newUnit) {
        if (self) self->OnEnemySpawnedCallback(newUnit);
    });
}

void UnitsFormationBase::OnEnemySpawnedCallback(Unit* newUnit) {
    // The cast to a reference throws std::bad_cast for any other kind of unit, before the lists
    // are touched.
    EnemyUnit& soldier = dynamic_cast<EnemyUnit&>(*newUnit);
    soldier.OnSpawn(_maxId, this);
    UnitsInFormation.emplace_back(&soldier);
    UnitsPositionsOffsets.push_back(GetUnitOffset(_maxId));
    UnitsOnPosition.push_back(false);
    // GetGoToPosition reads the offset stored at this id, so the offset has to be in the list
    // first.
    soldier.SetDestination(GetGoToPosition(_maxId));
    ++_maxId;
    ++_unitsSpawned;
    if (_unitsSpawned == UnitsCount) _allSpawned = true;
}

engine::Vector3 UnitsFormationBase::GetGoToPosition(int unitId) const {
    const engine::Vector3 waypoint = Path->GetPosition(ActualPathPoint);
    if (ActualPathPoint > Path->LastIndex()) return waypoint;
    return waypoint + GetTransform().InverseTransformPoint(UnitsPositionsOffsets[static_cast<size_t>(unitId)]);
}

void UnitsFormationBase::ReportOnPosition(int unitId) { UnitsOnPosition[static_cast<size_t>(unitId)] = true; }

void UnitsFormationBase::ReportUnitDied(int unitId) {
    UnitsInFormation[static_cast<size_t>(unitId)] = nullptr;
    // While soldiers are still queued, having none alive does not end the formation: if two of
    // three die before the third appears, it waits for the third.
    if (!_allSpawned) return;
    if (std::ranges::none_of(UnitsInFormation, [](const engine::Ref<EnemyUnit>& unit) { return unit.IsAlive(); }))
        ReturnToPool();
}

void UnitsFormationBase::SetActionGo() {
    _actualFormationAction = UnitAction::Go;
    for (size_t index = 0; index < UnitsInFormation.size(); ++index) {
        if (!UnitsInFormation[index]) continue;
        UnitsInFormation[index]->SetDestination(GetGoToPosition(static_cast<int>(index)));
        UnitsOnPosition[index] = false;
    }
    TargetList.clear();
}

void UnitsFormationBase::SetActionOnPathEnd() {
    _actualFormationAction = UnitAction::PathEnd;
    for (const engine::Ref<EnemyUnit>& soldier : UnitsInFormation)
        if (soldier) soldier->OnUnitOnPathEnd();
}

void UnitsFormationBase::SetActionWait() {
    _actualFormationAction = UnitAction::Wait;
    _waitStartTime = engine::Time::GameTime();
}

void UnitsFormationBase::OnReturnToPool() {
    // Ids restart at 0 to match the lists that OnSpawn empties; otherwise the next soldier's id
    // would point past its own entry.
    _maxId = 0;
    _unitsSpawned = 0;
    _actualFormationAction = UnitAction::Formation;
    _waitStartTime = 0.0f;
    _allSpawned = false;
}

// UnitsOnPosition is run-time state only and stays unregistered: a list of bools has no
// serializer.
void UnitsFormationBase::Register(engine::TypeRegistry& types) {
    types.Enum<UnitAction>("UnitAction", {{"Formation", UnitAction::Formation},
                                          {"Wait", UnitAction::Wait},
                                          {"Go", UnitAction::Go},
                                          {"PathEnd", UnitAction::PathEnd}});
    types.Component<UnitsFormationBase>("UnitsFormationBase")
        .Base<PooledObject>()
        .Field("UnitsCount", &UnitsFormationBase::UnitsCount)
        .Field("UnitsInFormation", &UnitsFormationBase::UnitsInFormation)
        .Field("UnitsPositionsOffsets", &UnitsFormationBase::UnitsPositionsOffsets)
        .Field("Path", &UnitsFormationBase::Path)
        .Field("TargetList", &UnitsFormationBase::TargetList)
        .Field("ActualPathPoint", &UnitsFormationBase::ActualPathPoint);
}

}  // namespace game
