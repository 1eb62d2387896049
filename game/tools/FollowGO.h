#pragma once
// Follows another object at a height above it, smoothed by a critically damped spring (the
// engine's smooth damp, axis by axis, no speed limit) with smoothing time `damp`. The velocity
// of the smoothing carries over from frame to frame, also while following is switched off, so
// switching it on again resumes from where the object stands with the speed it had. A follower
// whose target is gone stays where it is.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class FollowGO : public engine::Component {
public:
    engine::Ref<engine::Transform> followGO;
    /// Height above the followed object.
    float yOffset = 25;
    /// Smoothing time, seconds.
    float damp = 0.3f;
    /// Extra offset, used five times over.
    engine::Vector3 moveOffset;

    void SetMoveOffset(const engine::Vector3& mo) { moveOffset = mo; }
    /// Places the object at its target at once, without smoothing.
    void SetCameraInEditor();
    /// Switches following off or back on.
    void Follow() { follow = !follow; }
    bool IsFollowing() const { return follow; }

    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector3 Target() const;

    engine::Vector3 velocity;
    bool follow = true;
};

}  // namespace game
