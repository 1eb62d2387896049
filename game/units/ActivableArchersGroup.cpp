/*
 * Runs a timed volley for a group of archers: Activate switches them on and schedules Deatcivate,
 * which switches them off again. The bubble is looked up once in Awake and may be absent.
 */
#include "game/units/ActivableArchersGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/core/SoundPlayer.h"
#include "game/units/BattleCounters.h"
#include "game/units/FireInfo.h"
#include "game/units/NPC_Archer.h"

namespace game {

void ActivableArchersGroup::Awake() { fireInfo = GetComponentInChildren<FireInfo>(); }

void ActivableArchersGroup::Activate() {
    for (const engine::Ref<NPC_Archer>& archer : Archers) {
        if (!archer) continue;  // fallen in an earlier fight
        archer->IsActive = true;
        archer->useExplosiveProjectiles = true;
    }
    if (FireInfo* bubble = fireInfo.Get()) bubble->Show();
    // The stop is scheduled by name, so this string has to match the spelling used in Register.
    // With 5 seconds, activations at 0 and 3 stop the archers at 5 and again at 8.
    Invoke("Deatcivate", ActiveTime);
    SoundPlayer::Play(Sound::Target_ArchersFire);
    engine::Engine::Current().Summary().Add(BattleCounters::VOLLEYS);
}

void ActivableArchersGroup::Deatcivate() {
    for (const engine::Ref<NPC_Archer>& archer : Archers)
        if (archer) archer->IsActive = false;
}

void ActivableArchersGroup::Register(engine::TypeRegistry& types) {
    types.Component<ActivableArchersGroup>("ActivableArchersGroup")
        .Field("Archers", &ActivableArchersGroup::Archers)
        .Field("ActiveTime", &ActivableArchersGroup::ActiveTime)
        .Method("Activate", &ActivableArchersGroup::Activate)
        .Method("Deatcivate", &ActivableArchersGroup::Deatcivate);
}

}  // namespace game
