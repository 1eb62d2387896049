#pragma once
// What the battle's units need of the level they fight in: where the base stands, the boss a boss
// wave brings, the level counter, and whom to tell when the base is hurt or falls. The level's
// manager is the scene's battlefield and registers itself as it wakes; the units reach it here,
// so the battle never depends on the level module that runs it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class BossUnit;

class Battlefield {
public:
    /// The scene's battlefield, or nullptr after logging (once per scene) that the level manager
    /// is missing.
    static Battlefield* Current();
    /// The scene's battlefield, or nullptr, quietly: for units that also stand outside levels.
    static Battlefield* Find();

    /// The player's base (the chest), or nullptr when the level names none.
    virtual engine::Transform* Base() const = 0;
    /// The template a boss wave brings, or nullptr.
    virtual BossUnit* BossTemplate() const = 0;
    /// The level counter (0 for the first level of the first pass).
    virtual int LevelCounter() const = 0;
    /// The base's hit points changed (and on its first frame).
    virtual void OnBaseHealthChanged(int hp) = 0;
    /// The base fell: the level can no longer be won.
    virtual void OnBaseDestroyed() = 0;
    /// Time for the lost panel, a moment after the base fell.
    virtual void ShowLevelLost() = 0;

protected:
    Battlefield() = default;
    ~Battlefield() = default;
    /// Makes `field`, which `owner` carries, the scene's battlefield for as long as `owner` lives.
    static void Register(engine::Component& owner, Battlefield& field);
};

}  // namespace game
