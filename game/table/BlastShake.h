#pragma once
// Shakes the picture (CameraManager::Shake) on the first frame its object is in play: a blast
// taken from its pool or newly placed. A spare made ahead of time and put away at once never
// shakes, since it never sees a frame.
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class BlastShake : public engine::Component {
public:
    /// The largest offset of the picture, world units.
    float Strength = 0.5f;
    float Seconds = 0.35f;

    void OnEnable() override { _pending = true; }
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    bool _pending = false;
};

}  // namespace game
