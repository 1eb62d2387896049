/*
 * Turns a ball entering the trigger into a click and carries out what follows from it: the state
 * first, then the listeners of OnClickEvent, then visuals, sound and the summary count. UnClick
 * undoes the state and the looks, and is reached from the target's own timer, from its group or
 * from a repeated hit. The side the ball came from is stored before the click, because the
 * shield's reaction is chosen from it later.
 */
#include "game/table/PinballButton.h"

#include "engine/fx/HitFlash.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"
#include "game/table/ButtonShield.h"
#include "game/table/PinballButtonGroup.h"
#include "game/table/TableCounters.h"

namespace game {

namespace {
constexpr float CLICKED_Z = 0.5f;
constexpr float CLICKABLE_Z = 1.3f;
constexpr float SINK_TIME = 0.3f;
constexpr float POP_TIME = 0.3f;
const engine::Vector3 POP{0.5f, 0.5f, 0.5f};
}  // namespace

void PinballButton::Start() {
    // Until this has run the optional is empty, and a Click made earlier starts no countdown.
    _unClickTimer.emplace(UnClickTime, [this] { UnClick(); });
    if (Group) Group->AddToGroup(this);
}

void PinballButton::Update() {
    if (_unClickTimer) _unClickTimer->UpdateTimer(engine::Time::DeltaTime());
}

void PinballButton::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::BALL)) return;
    _element.Reached();
    // With the ball at z 2 and the target at z 3 the difference is -1, so this is a front hit. It
    // has to be set before Click, since VisiblesOnClick reads it; a Click called from elsewhere
    // reuses the side of the latest hit.
    btnFrontDirection = other.GetTransform().Position().z - GetTransform().Position().z < 0;
    if (!IsClicked) {
        Click();
    } else if (CanBeUnclicked) {
        // Goes through the full UnClick so the shield is unclicked before it is hit again;
        // IsClicked ends up true.
        UnClick();
        Click();
    }
}

void PinballButton::Click() {
    IsClicked = true;
    // CanBeUnclicked wins over UnClicksAfterTime: with both set, no countdown starts.
    if (!CanBeUnclicked && UnClicksAfterTime && _unClickTimer) _unClickTimer->Start();
    // Listeners run before the visuals, so one that unclicked this target directly would have the
    // clicked looks drawn over it.
    OnClickEvent.Invoke();
    VisiblesOnClick();
    SoundPlayer::Play(Sound::Target_Hit);
    engine::Engine::Current().Summary().Add(TableCounters::TARGETS_CLICKED);
}

void PinballButton::UnClick() {
    IsClicked = false;
    VisiblesOnUnClick();
    if (buttonShield) buttonShield->Unclick();
}

void PinballButton::VisiblesOnClick() {
    if (MovingPart) {
        engine::Tween::LocalMoveZ(MovingPart->GetTransform(), CLICKED_Z, SINK_TIME);
        engine::Tween::PunchScale(MovingPart->GetTransform(), POP, POP_TIME, 2, 0.0f);
    }
    Flash();
    if (engine::ParticleEffect* burst = clickBurst.Get()) {
        // Stopped first, so a click during an earlier burst starts it afresh.
        burst->Stop();
        burst->Play();
    }
    ShowClickableEffects(false);
    if (buttonShield) {
        if (btnFrontDirection) buttonShield->FrontHit();
        else buttonShield->BackHit();
    }
}

void PinballButton::VisiblesOnUnClick() {
    if (MovingPart) engine::Tween::LocalMoveZ(MovingPart->GetTransform(), CLICKABLE_Z, SINK_TIME);
    ShowClickableEffects(true);
}

void PinballButton::Flash() {
    if (auto* flash = GetComponent<engine::HitFlash>()) flash->Flash();
}

void PinballButton::ShowClickableEffects(bool show) {
    // Switches the effects' whole objects on or off; either effect may be empty.
    for (const auto& effect : {clickableParticleBubble, clickableParticleSprinkles})
        if (effect) effect->GetSceneObject().SetActive(show);
}

void PinballButton::Register(engine::TypeRegistry& types) {
    types.Component<PinballButton>("PinballButton")
        .Field("CanBeUnclicked", &PinballButton::CanBeUnclicked)
        .Field("UnClicksAfterTime", &PinballButton::UnClicksAfterTime)
        .Field("UnClickTime", &PinballButton::UnClickTime)
        .Field("Group", &PinballButton::Group)
        .Field("OnClickEvent", &PinballButton::OnClickEvent)
        .Field("MovingPart", &PinballButton::MovingPart)
        .Field("buttonShield", &PinballButton::buttonShield)
        .Field("clickableParticleBubble", &PinballButton::clickableParticleBubble)
        .Field("clickableParticleSprinkles", &PinballButton::clickableParticleSprinkles)
        .Field("clickBurst", &PinballButton::clickBurst)
        .Method("Click", &PinballButton::Click)
        .Method("UnClick", &PinballButton::UnClick)
        .Method("VisiblesOnClick", &PinballButton::VisiblesOnClick)
        .Method("VisiblesOnUnClick", &PinballButton::VisiblesOnUnClick)
        .Method("Flash", &PinballButton::Flash);
}

}  // namespace game
