#pragma once
// A constant spin about the object's own up axis (pickups, the teleport's swirl); a negative
// speed spins the other way.
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class Rotate : public engine::Component {
public:
    /// Degrees per second.
    float AngularSpeed = 0;

    void Update() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
