#pragma once
// The base of everything in the battle that has hit points: the base, the table's bumpers,
// soldiers, bosses and the player's archers. Every damage source goes through OnHit, which has
// no guard against repeated hits: subclasses that must react once guard themselves.
#include "engine/scene/Ref.h"
#include "game/core/PooledObject.h"

#include <cstdint>

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitFigure;

class Unit : public PooledObject {
public:
    /// A structure that bosses may attack (the base, bumpers).
    bool IsBuilding = false;
    /// Set by soldiers and bosses while dead; Unit itself never writes it.
    bool IsDead = false;
    /// May go below zero.
    int32_t HP = 0;

    /// HP drops by `dmg`, then OnHPLost, then OnZeroHP when HP is at or below zero. The unit's
    /// model (the first UnitFigure below it, if any) flashes.
    void OnHit(int32_t dmg);

    virtual void OnZeroHP() {}
    virtual void OnHPLost() {}

    static void Register(engine::TypeRegistry& types);

protected:
    /// The model that flashes on hits: set by units that know it, else looked up on the first hit.
    engine::Ref<UnitFigure> _figure;
    bool _figureLooked = false;
};

}  // namespace game
