#pragma once
// Slides the camera along the table after the ball lowest on it: a target point is sent between
// a bottom and a top position in proportion to that ball's z, at most once per 0.1 s, and the
// camera glides after it. The two positions are authored so that the chest and both flippers
// stay in the picture from either (TableLevel.prefab.json). Fits the camera's view to screens
// wider than 9:16 when created.
//
// Shake() jolts the picture on top of the follow (a blast): the offset dies away over its
// seconds, scales with the effects' detail level (none at 0), and is the picture's alone (see
// engine::EffectsSystem::ShakePicture): the follow and every finger aimed through the camera
// work on the unshaken camera, so a shake never changes the game.
//
// The size rule (authored size x (1.5625 - aspect)) would reach zero at an aspect of 1.5625;
// this game never lets the factor fall below 0.0625, its value for a 3:2 landscape screen.
#include "engine/fx/ScreenShake.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class CameraManager : public engine::Component {
public:
    static engine::Ref<CameraManager> instance;

    engine::Ref<engine::Transform> cameraTR;
    engine::Ref<engine::Transform> cameraPosition;
    float smoothTime = 0.3f;
    engine::Ref<engine::Transform> startTR;
    engine::Ref<engine::Transform> endTR;
    float minZ = 0.0f;
    float maxZ = 30.0f;
    std::vector<engine::Ref<engine::Transform>> ballTR;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void AddCameraFollow(engine::Transform* newTarget);
    void OnBallLost(engine::Transform* ballTransform);
    /// Shakes the picture by up to `strength` world units, dying away over `seconds`; a weaker
    /// shake than what is left of the current one is taken in by it.
    void Shake(float strength, float seconds);
    bool IsShaking() const { return _shake.IsShaking(); }

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector3 velocity;
    bool animate = false;
    engine::ScreenShake _shake;
};

}  // namespace game
