#pragma once
// Drives the lineup of every unit kind (prefabs/UnitsLineup): a row of figures walking in place,
// a row that falls over and over (thrown as by a ball, then tipped over, in turn), and figures
// that flash as if hit, on a period. The units themselves are switched off in the lineup: only
// their looks play, so nothing of the battle runs.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/units/WalkAnimation.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitFigure;

class UnitsLineup : public engine::Component {
public:
    std::vector<engine::Ref<UnitFigure>> Walkers;
    std::vector<engine::Ref<UnitFigure>> Fallers;
    std::vector<engine::Ref<UnitFigure>> Flashers;
    /// The speed the walkers walk in place at.
    float Pace = 2.2f;
    /// Seconds between falls (and flashes).
    float Period = 2.6f;

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::vector<WalkAnimation> _walks;
    float _clock = 0;
    int _round = 0;
};

}  // namespace game
