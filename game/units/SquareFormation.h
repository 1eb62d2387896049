#pragma once
// A square grid of soldiers of one type, filled row by row from its most negative corner.
// Each complete pass through the levels adds a quarter of the wave's count.
#include "engine/scene/Ref.h"
#include "game/units/UnitsFormationBase.h"

namespace game {

class SquareFormation : public UnitsFormationBase {
public:
    engine::Ref<EnemyUnit> UnitPrefab;
    /// Distance between neighbouring soldiers.
    float Spacing = 1.0f;

    /// A wave's count of soldiers for the level being played: a quarter more per complete pass
    /// through the levels.
    static int ScaledCount(int count);

    static void Register(engine::TypeRegistry& types);

protected:
    void OnFormationSpawn() override;
    engine::Vector3 GetUnitOffset(int unitId) override;
};

}  // namespace game
