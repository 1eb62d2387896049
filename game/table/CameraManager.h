#pragma once
// Slides the camera along the table after the ball lowest on it: a target point is sent between
// a bottom and a top position in proportion to that ball's z, at most once per 0.1 s, and the
// camera glides after it. Fits the camera's view to screens wider than 9:16 when created.
//
// The size rule (authored size x (1.5625 - aspect)) would reach zero at an aspect of 1.5625;
// this game never lets the factor fall below 0.0625, its value for a 3:2 landscape screen.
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

    void AddCameraFollow(engine::Transform* newTarget);
    void OnBallLost(engine::Transform* ballTransform);

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector3 velocity;
    bool animate = false;
};

}  // namespace game
