#pragma once
// The player's base, a chest at the bottom of the table. Soldiers entering its trigger die there
// and cost it their attack; every loss of hit points updates both health bars, shakes the chest
// and plays its sound. The first time its hit points are at or below zero the level is lost: the
// chest blows up, the game services hear of the failure and the lose panel follows after a
// delay. After that the base goes on taking hits, but the loss never repeats.
//
// The scene provides its trigger, `Visual`, `lifeCanvas`, an animator with a "Hit" trigger and a
// "Dead" bool on the base's own object, and the UI controller.
#include "engine/scene/Ref.h"
#include "game/units/Unit.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class LifeCanvas;

class BaseHealth : public Unit {
public:
    /// The base of the running level; empty when it has been removed.
    static engine::Ref<BaseHealth> instance;

    /// The chest model, destroyed when the level is lost.
    engine::Ref<engine::SceneObject> Visual;
    engine::Ref<LifeCanvas> lifeCanvas;
    /// Seconds between the loss and the lose panel.
    float uiOnLevelLostDelay = 2.0f;

    void OnHPLost() override;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool Lost() const { return _loseOnce; }

    static void Register(engine::TypeRegistry& types);

private:
    void LoseLevel();

    bool _loseOnce = false;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
