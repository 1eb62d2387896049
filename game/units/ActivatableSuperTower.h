#pragma once
// A defence tower that rises through the table as a target is hit: each of the `ClicksNeeded`
// hits lifts it an equal step from its starting height (below the table) towards height 0, and
// the last one sets its archer shooting. Later hits do nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class TypeRegistry;
}

namespace game {

class NPC_Archer;

class ActivatableSuperTower : public engine::Component {
public:
    /// Seconds each step takes.
    static constexpr float RISE_TIME = 0.2f;

    /// Hits that bring the tower to height 0.
    int32_t ClicksNeeded = 3;
    /// The tower's archer, inactive until the tower is up.
    engine::Ref<NPC_Archer> ArcherToActivate;

    /// One hit of the tower's target.
    void OnClick();
    /// Sets the archer shooting at once, without moving the tower.
    void Activate();

    bool Activated() const { return _activated; }

    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    int32_t _clicks = 0;
    float _startingY = 0.0f;
    bool _activated = false;
};

}  // namespace game
