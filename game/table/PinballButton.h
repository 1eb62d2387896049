#pragma once
// A target that the ball clicks by rolling over its trigger. Every click fires OnClickEvent,
// which is how the table grants its rewards. A clicked target stays clicked until its group
// unclicks it, until its own timer does (UnClicksAfterTime), or, when CanBeUnclicked, until the
// next hit unclicks and clicks it again at once. A click pops the moving part, flashes the
// target (its HitFlash, if it has one) and plays its burst of sparks.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventList.h"
#include "game/core/Timer.h"
#include "game/table/TableElements.h"

#include <optional>

namespace engine {
class ParticleEffect;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class ButtonShield;
class PinballButtonGroup;

class PinballButton : public engine::Component {
public:
    bool CanBeUnclicked = false;
    bool UnClicksAfterTime = false;
    bool IsClicked = false;
    float UnClickTime = 0;
    engine::Ref<PinballButtonGroup> Group;
    engine::EventList OnClickEvent;
    /// Sinks to local z 0.5 when clicked and rises to 1.3 when clickable.
    engine::Ref<engine::SceneObject> MovingPart;
    engine::Ref<ButtonShield> buttonShield;
    /// Shown while the target is clickable.
    engine::Ref<engine::ParticleEffect> clickableParticleBubble;
    engine::Ref<engine::ParticleEffect> clickableParticleSprinkles;
    /// Played on every click.
    engine::Ref<engine::ParticleEffect> clickBurst;

    void Click();
    void UnClick();
    void VisiblesOnClick();
    void VisiblesOnUnClick();
    /// The target's HitFlash, if it has one.
    void Flash();

    void OnEnable() override { _element.Enable(*this); }
    void OnDisable() override { _element.Disable(*this); }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowClickableEffects(bool show);

    std::optional<Timer> _unClickTimer;  // made on the first frame
    bool btnFrontDirection = false;      // the latest hit came from the player's side (smaller z)
    TableElement _element;               // reached by every ball rolling over it, clicked or not
};

}  // namespace game
