/*
 * Steps one gait per walker every frame at a constant pace, and adds up frame time towards a
 * period, at whose end the fallers die and the flashers flash.
 */
#include "game/units/UnitsLineup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitFigure.h"

namespace game {

namespace {
const engine::Vector3 THROW{0, 0, -18};  // towards the bottom of the screen, clear of the other rows
}

void UnitsLineup::Awake() {
    // Gaits share the walkers' indices; an empty entry keeps a gait without a model, whose Step
    // does nothing.
    _walks.resize(Walkers.size());
    for (size_t i = 0; i < Walkers.size(); ++i)
        if (UnitFigure* figure = Walkers[i].Get())
            _walks[i].Init(figure->GetTransform(), figure, figure->GetSceneObject().InstanceId(), Pace);
}

void UnitsLineup::Update() {
    const float dt = engine::Time::DeltaTime();
    for (WalkAnimation& walk : _walks) walk.Step(Pace, dt);
    _clock += dt;
    if (_clock < Period) return;
    // Subtracting keeps the overshoot: 2.63 against a period of 2.6 leaves 0.03, so the rhythm
    // does not drift.
    _clock -= Period;
    // Even rounds throw, starting with round 0; odd ones pass a zero vector, which tips the figure
    // over.
    const bool thrown = _round++ % 2 == 0;
    for (const auto& faller : Fallers)
        if (UnitFigure* figure = faller.Get()) figure->Die(thrown ? THROW : engine::Vector3{});
    for (const auto& flasher : Flashers)
        if (UnitFigure* figure = flasher.Get()) figure->Flash();
}

void UnitsLineup::Register(engine::TypeRegistry& types) {
    types.Component<UnitsLineup>("UnitsLineup")
        .Field("Walkers", &UnitsLineup::Walkers)
        .Field("Fallers", &UnitsLineup::Fallers)
        .Field("Flashers", &UnitsLineup::Flashers)
        .Field("Pace", &UnitsLineup::Pace)
        .Field("Period", &UnitsLineup::Period);
}

}  // namespace game
