#pragma once
// A formation of one footman, standing on the waypoints themselves.
#include "game/units/UnitsFormationBase.h"

namespace game {

class SingleUnitFormation : public UnitsFormationBase {
public:
    static void Register(engine::TypeRegistry& types);

protected:
    /// One footman, whatever UnitsCount says (the template's count must be 1).
    void OnFormationSpawn() override;
    engine::Vector3 GetUnitOffset(int unitId) override;
};

}  // namespace game
