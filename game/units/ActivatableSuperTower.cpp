/*
 * Counts hits and turns the count into a height for the tower. Start records the height the steps
 * are measured from, so it has to run before the first hit. Each OnClick starts a tween to a newly
 * computed height, and the hit that completes the count calls Activate, whose flag makes OnClick
 * ignore later hits.
 */
#include "game/units/ActivatableSuperTower.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/units/BattleCounters.h"
#include "game/units/NPC_Archer.h"

namespace game {

void ActivatableSuperTower::Start() { _startingY = GetTransform().Position().y; }

void ActivatableSuperTower::OnClick() {
    if (_activated) return;
    ++_clicks;
    const float t = engine::Mathf::Clamp01(static_cast<float>(_clicks) / static_cast<float>(ClicksNeeded));
    // Computed from the start, not from the current height, so a hit in mid-rise adds no error:
    // from -6 with 3 hits the targets are -4, -2 and 0.
    engine::Tween::MoveY(GetTransform(), _startingY + (0.0f - _startingY) * t, RISE_TIME).SetReplace();
    if (_clicks == ClicksNeeded) {
        Activate();
        engine::Engine::Current().Summary().Add(BattleCounters::TOWERS_RAISED);
    }
}

void ActivatableSuperTower::Activate() {
    _activated = true;
    // With no archer to set going the tower still counts as activated.
    if (NPC_Archer* archer = ArcherToActivate.Get()) archer->IsActive = true;
}

void ActivatableSuperTower::Register(engine::TypeRegistry& types) {
    types.Component<ActivatableSuperTower>("ActivatableSuperTower")
        .Field("ClicksNeeded", &ActivatableSuperTower::ClicksNeeded)
        .Field("ArcherToActivate", &ActivatableSuperTower::ArcherToActivate)
        .Method("OnClick", &ActivatableSuperTower::OnClick)
        .Method("Activate", &ActivatableSuperTower::Activate);
}

}  // namespace game
