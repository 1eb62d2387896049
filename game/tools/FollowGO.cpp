/*
 * Computes a goal point from the followed object's position plus a scaled offset, and eases the
 * object towards it in Update. SetCameraInEditor uses the same goal but jumps there.
 */
#include "game/tools/FollowGO.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <limits>

namespace game {

namespace {

constexpr float MoveOffsetScale = 5.0f;
constexpr float NoSpeedLimit = std::numeric_limits<float>::infinity();

}  // namespace

// Reads followGO without a check, so callers must test it first. With yOffset 25 and moveOffset
// (1, 2, 0) the goal lies (5, 35, 0) from the followed object.
engine::Vector3 FollowGO::Target() const {
    return followGO->Position() + engine::Vector3(moveOffset.x * MoveOffsetScale, yOffset + moveOffset.y * MoveOffsetScale,
                                                  moveOffset.z * MoveOffsetScale);
}

void FollowGO::SetCameraInEditor() {
    // The stored velocity is left as it was, so the next Update smooths on from the old speed.
    if (followGO) GetTransform().SetPosition(Target());
}

void FollowGO::Update() {
    if (!follow || !followGO) return;
    const engine::Vector3 target = Target();
    const engine::Vector3 at = GetTransform().Position();
    const float dt = engine::Time::DeltaTime();
    using engine::Mathf;
    // Each axis keeps its own component of velocity between frames, so the three calls must not
    // share one.
    GetTransform().SetPosition({Mathf::SmoothDamp(at.x, target.x, velocity.x, damp, NoSpeedLimit, dt),
                                Mathf::SmoothDamp(at.y, target.y, velocity.y, damp, NoSpeedLimit, dt),
                                Mathf::SmoothDamp(at.z, target.z, velocity.z, damp, NoSpeedLimit, dt)});
}

void FollowGO::Register(engine::TypeRegistry& types) {
    types.Component<FollowGO>("FollowGO")
        .Field("followGO", &FollowGO::followGO)
        .Field("yOffset", &FollowGO::yOffset)
        .Field("damp", &FollowGO::damp)
        .Field("moveOffset", &FollowGO::moveOffset)
        .Method("SetCameraInEditor", &FollowGO::SetCameraInEditor)
        .Method("Follow", &FollowGO::Follow);
}

}  // namespace game
