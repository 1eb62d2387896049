#pragma once
// A pooled group of soldiers that marches one path together: it queues its soldiers with the
// spawn manager, gathers them at the first waypoint, and sends them on to each next waypoint
// once every living soldier has reached its place. After the last waypoint each soldier acts
// on its own; when the last one has died the formation goes back to its pool.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/PooledObject.h"
#include "game/units/UnitAction.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class EnemyUnit;
class Unit;
class UnitsPath;

class UnitsFormationBase : public PooledObject {
public:
    int UnitsCount = 0;
    /// Indexed by unit id; a dead soldier's entry is emptied and stays, so ids remain indices.
    std::vector<engine::Ref<EnemyUnit>> UnitsInFormation;
    std::vector<engine::Vector3> UnitsPositionsOffsets;
    std::vector<bool> UnitsOnPosition;
    engine::Ref<UnitsPath> Path;
    /// Targets already claimed by the formation's archers; renewed at every leg.
    std::vector<engine::Ref<Unit>> TargetList;
    /// The waypoint the formation is heading for.
    int ActualPathPoint = 0;

    void Awake() override;
    void Update() override;
    void OnReturnToPool() override;

    /// Starts a formation taken from its pool on `path`.
    void OnSpawn(UnitsPath* path);
    /// Adopts a soldier the spawn manager has just placed; it must be an EnemyUnit.
    void OnEnemySpawnedCallback(Unit* newUnit);
    void ReportOnPosition(int unitId);
    void ReportUnitDied(int unitId);
    UnitAction GetAction() const { return _actualFormationAction; }

    static void Register(engine::TypeRegistry& types);

protected:
    /// Requests the soldiers from the spawn manager.
    virtual void OnFormationSpawn() = 0;
    virtual engine::Vector3 GetUnitOffset(int unitId) = 0;

    /// Queues one soldier with the spawn manager; it joins through OnEnemySpawnedCallback.
    void SpawnUnit(Unit* unitPrefab);
    engine::Vector3 GetGoToPosition(int unitId) const;
    void SetActionGo();
    void SetActionOnPathEnd();
    void SetActionWait();

    UnitAction _actualFormationAction = UnitAction::Formation;
    float _waitStartTime = 0.0f;

private:
    bool AllPresentOnPosition() const;
    void Advance();

    int _maxId = 0;
    int _unitsSpawned = 0;
    bool _allSpawned = false;
};

}  // namespace game
