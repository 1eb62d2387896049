/*
 * Turns one pointer gesture into one throw. OnPointerDown records the waiting ball, its rest point
 * and the world point under the pointer. Each OnDrag moves the ball by the pointer's offset,
 * clamps it and publishes ThrowVector, which BallThrowVisual reads every frame. OnPointerUp works
 * out direction and strength again from where the ball now lies, then either returns it to rest or
 * passes it to BallsManager. Hiding the panel runs OnDisable, which tells the visual and the other
 * listeners.
 */
#include "game/table/BallThrow.h"

#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Sound.h"
#include "game/core/SoundPlayer.h"
#include "game/table/BallThrowVisual.h"
#include "game/table/BallsManager.h"
#include "game/table/InputManager.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

engine::Ref<BallThrow> BallThrow::instance;

namespace {

constexpr float RayLength = 1000.0f;
constexpr float PullSoundDistance = 1.0f;
constexpr float AimLength = 30.0f;
// Used here only for the minimum speed test; BallsManager.cpp has its own ThrowSpeed for the real
// velocity. Change both together, or the test no longer measures the speed the ball gets.
constexpr float ThrowSpeed = 90.0f;
// A release that would send the ball up the table slower than this (a drag that never pulled
// back, or pulled only sideways) is no throw: the ball goes back on the slingshot instead of
// rolling into the drain and costing the player a ball.
constexpr float MinForwardSpeed = 5.0f;

void PlaySound(Sound sound) {
    SoundPlayer::Play(sound);
}

}  // namespace

void BallThrow::Awake() {
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());
}

void BallThrow::OnEnable() {
    if (!IsInstance()) return;
    Messenger<bool>::Broadcast(Message::OnBallThrow, true);
    if (BallThrowVisual* visual = BallThrowVisual::instance.Get()) visual->OnBallThrowActive();
}

void BallThrow::OnDisable() {
    if (!IsInstance()) return;
    if (BallThrowVisual* visual = BallThrowVisual::instance.Get()) visual->OnBallThrowed();
    Messenger<bool>::Broadcast(Message::OnBallThrow, false);
}

void BallThrow::OnPointerDown(const engine::PointerEventData& data) {
    BallsManager* balls = BallsManager::instance.Get();
    engine::SceneObject* ball = balls ? balls->newBall.Get() : nullptr;
    // With no ball waiting this stays null, and the rest of the gesture then moves and throws
    // nothing.
    ballTR = ball ? &ball->GetTransform() : nullptr;
    if (ballTR) ballStartPos = ballTR->Position();
    pointerDownPos = GetWorldPos(Vector3(data.position, 0));
    _soundPlayedOnDrag = false;
}

void BallThrow::OnDrag(const engine::PointerEventData& data) {
    isDrag = true;
    if (!ballTR) return;
    Vector3 world = GetWorldPos(Vector3(data.position, 0));
    float dx = world.x - pointerDownPos.x;
    float dz = world.z - pointerDownPos.z;
    // Moving by the offset, not to the pointer itself, keeps the ball from jumping when the press
    // lands beside it. A pointer moved by (1, -3) in x and z puts the ball at rest + (1, -3),
    // still at its rest height.
    ballTR->SetPosition({ballStartPos.x + dx, ballStartPos.y, ballStartPos.z + dz});
    // The raw pointer offset decides, before the ball is clamped.
    if (std::sqrt(dx * dx + dz * dz) > PullSoundDistance && !_soundPlayedOnDrag) {
        _soundPlayedOnDrag = true;
        PlaySound(Sound::Sling_Pull);
    }
    SetBallInBounds();
    // Must follow the clamp, since both helpers read the ball's position. A curve value of 0.5
    // gives an aim 15 units long.
    ThrowVector = AimDirection() * AimLength * PullStrength();
}

void BallThrow::OnPointerUp(const engine::PointerEventData&) {
    if (isDrag && ballTR) {
        Vector3 dir = AimDirection();
        dir.z = std::max(dir.z, 0.0f);  // never down the table; not normalised again
        float strength = PullStrength();
        // For a pull straight back dir.z is 1, so the strength must reach about 0.056 (5 / 90) to
        // count as a throw.
        if (dir.z * strength * ThrowSpeed < MinForwardSpeed) {
            // The panel stays active on this path, so the player can grab the same ball again.
            ballTR->SetPosition(ballStartPos);
            isDrag = false;
            ThrowVector = Vector3::Zero();
            return;
        }
        if (BallsManager* balls = BallsManager::instance.Get()) balls->ThrowBallInDirection(dir, strength);
        if (InputManager* input = InputManager::instance.Get()) input->IsThrowBall = false;
        GetSceneObject().SetActive(false);
        Messenger<>::Broadcast(Message::OnBallThrowed);
        PlaySound(Sound::Sling_Release);
    }
    isDrag = false;
    ThrowVector = Vector3::Zero();
}

Vector3 BallThrow::GetWorldPos(const Vector3& pointerPosition) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return Vector3::Zero();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(pointerPosition), hit, RayLength)) return hit.point;
    return Vector3::Zero();
}

void BallThrow::SetBallInBounds() {
    Vector3 p = ballTR->Position();
    const Vector3& s = ballStartPos;
    float x = p.x > s.x ? std::min(p.x, s.x + ballMaxDragOffset.x) : std::max(p.x, s.x - ballMaxDragOffset.x);
    // The y of ballMaxDragOffset limits z. With rest at x 0, z -20, a ball dragged to (6, -27)
    // ends at (4, -25), and one dragged ahead of the rest point stays at z -20.
    float z = p.z >= s.z ? s.z : std::max(p.z, s.z - ballMaxDragOffset.y);
    ballTR->SetPosition({x, p.y, z});
}

Vector3 BallThrow::AimDirection() const { return (ballStartPos - ballTR->Position()).Normalized(); }

float BallThrow::PullStrength() const {
    // Only the pull along z counts: 2.5 units back out of 5 reads the curve at 0.5, however far
    // sideways the ball is.
    return BallThrowForceCurve.Evaluate((ballStartPos.z - ballTR->Position().z) / ballMaxDragOffset.y);
}

void BallThrow::Register(engine::TypeRegistry& types) {
    types.Component<BallThrow>("BallThrow")
        .Field("BallThrowForceCurve", &BallThrow::BallThrowForceCurve)
        .Field("ballTR", &BallThrow::ballTR)
        .Field("ThrowVector", &BallThrow::ThrowVector);
}

}  // namespace game
