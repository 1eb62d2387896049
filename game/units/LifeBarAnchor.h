#pragma once
// Keeps a unit's floating health bar at a fixed offset in the world from the unit, whichever way
// the unit turns: under the battle's camera, which looks straight down, a bar above the unit's
// middle would hide its head, so the bar sits beside it, towards the top of the screen.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class LifeBarAnchor : public engine::Component {
public:
    /// From the parent's position, in scene axes.
    engine::Vector3 Offset{0, 5, 3};

    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

    static void Register(engine::TypeRegistry& types);

private:
    void Place();
};

}  // namespace game
