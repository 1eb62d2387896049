/*
 * Moves the camera in two stages: a short tween carries cameraPosition to a goal picked from the
 * lowest ball in ballTR, and Update eases cameraTR after cameraPosition. The animate flag lets one
 * tween finish before the next goal is picked. AddCameraFollow and OnBallLost maintain the list of
 * balls. The shake runs apart from this in LateUpdate, which hands an offset to the effects system
 * and leaves cameraTR where it is.
 */
#include "game/table/CameraManager.h"

#include "engine/fx/EffectsSystem.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::Vector3;

engine::Ref<CameraManager> CameraManager::instance;

namespace {

constexpr float PortraitAspect = 0.5625f;  // 9:16
constexpr float SizeRuleOffset = 1.5625f;
constexpr float SmallestSizeFactor = 0.0625f;
constexpr float AimTime = 0.1f;

}  // namespace

void CameraManager::Awake() {
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());

    if (engine::Camera* camera = engine::Camera::Main()) {
        float aspect = camera->Aspect();
        // The factor is 1 at 9:16, so the size does not jump at the threshold. An aspect of 0.75
        // gives 0.8125; 16:9 would give a negative factor and is held at 0.0625.
        if (aspect > PortraitAspect)
            camera->OrthographicSize *= std::max(SizeRuleOffset - aspect, SmallestSizeFactor);
    }
    ballTR.clear();
}

void CameraManager::Update() {
    // SmoothDamp keeps its speed in velocity between frames, so nothing else should write to that
    // field.
    cameraTR->SetPosition(Vector3::SmoothDamp(cameraTR->Position(), cameraPosition->Position(), velocity, smoothTime,
                                              std::numeric_limits<float>::infinity(), engine::Time::DeltaTime()));
    if (ballTR.empty() || animate) return;

    float z = std::numeric_limits<float>::infinity();
    for (const auto& ball : ballTR)
        if (ball) z = std::min(z, ball->Position().z);
    // Still infinite means each reference in the list was empty, so there is no ball to aim at.
    if (z == std::numeric_limits<float>::infinity()) return;

    animate = true;
    Vector3 start = startTR->Position();
    Vector3 target = start;
    // With the default range of 0 to 30, a ball at z 15 aims halfway between startTR and endTR. At
    // or beyond either limit the goal is startTR.
    if (minZ < z && z < maxZ) target = start + (endTR->Position() - start) * engine::Mathf::Clamp01(z / maxZ);
    engine::Tween::Move(*cameraPosition, target, AimTime).SetTarget(*this).OnComplete([this] { animate = false; });
}

void CameraManager::LateUpdate() {
    if (!_shake.IsShaking()) return;
    engine::Vector2 offset = _shake.Offset();
    // Advanced before the early return below, so a shake runs out on time even when no effects
    // show it.
    _shake.Advance(engine::Time::DeltaTime());
    auto* effects = engine::Engine::Current().GetSystem<engine::EffectsSystem>();
    if (!effects || !cameraTR || effects->Detail() <= 0) return;
    offset = offset * effects->Detail();
    effects->ShakePicture(*cameraTR, cameraTR->Right() * offset.x + cameraTR->Up() * offset.y);
}

void CameraManager::Shake(float strength, float seconds) { _shake.Start(strength, seconds); }

void CameraManager::AddCameraFollow(engine::Transform* newTarget) { ballTR.emplace_back(newTarget); }

void CameraManager::OnBallLost(engine::Transform* ballTransform) {
    auto found = std::find(ballTR.begin(), ballTR.end(), engine::Ref<engine::Transform>(ballTransform));
    // Removes one entry per call; a transform that is not in the list is ignored.
    if (found != ballTR.end()) ballTR.erase(found);
}

void CameraManager::Register(engine::TypeRegistry& types) {
    types.Component<CameraManager>("CameraManager")
        .Field("cameraTR", &CameraManager::cameraTR)
        .Field("cameraPosition", &CameraManager::cameraPosition)
        .Field("smoothTime", &CameraManager::smoothTime)
        .Field("startTR", &CameraManager::startTR)
        .Field("endTR", &CameraManager::endTR)
        .Field("minZ", &CameraManager::minZ)
        .Field("maxZ", &CameraManager::maxZ)
        .Field("ballTR", &CameraManager::ballTR)
        .Method("AddCameraFollow", &CameraManager::AddCameraFollow)
        .Method("OnBallLost", &CameraManager::OnBallLost);
}

}  // namespace game
