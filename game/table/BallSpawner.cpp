/*
 * Runs a cycle of three timed steps on one held ball: SpawnBall starts the show, ActivateBall
 * releases the ball, and RespawnBall puts a new one in its place. Each step schedules the next by
 * method name through Invoke. With the default times, a call at 0 seconds releases at 0.5 and
 * refills at 5.5.
 */
#include "game/table/BallSpawner.h"

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Announcer.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Sound.h"
#include "game/core/SoundPlayer.h"
#include "game/table/BallsManager.h"
#include "game/table/TableCounters.h"

namespace game {

namespace {

constexpr int FeedbackFontSize = 120;
constexpr float FeedbackTime = 2.0f;

}  // namespace

// The first ball's place is recorded before any animation moves it, and every later ball appears
// there. The announcement is prepared with the same text and size that SpawnBall uses.
void BallSpawner::Start() {
    if (Ball) _ballSpawnPosition = Ball->GetTransform().Position();
    if (GameplayConfiguration* configuration = GameplayConfiguration::instance())
        Announcer::PrepareAnnouncement(configuration->newBallText, FeedbackFontSize);
}

void BallSpawner::SpawnBall() {
    // Between a release and the respawn no ball is held, so a target hit then has no effect.
    if (!Ball) return;
    if (Animator) Animator->SetTrigger("Spawn");
    Invoke("ActivateBall", BallSpawnAnimationTime);
    Announcer::Announce(GameplayConfiguration::instance()->newBallText, FeedbackFontSize, FeedbackTime);
    SoundPlayer::Play(Sound::Target_ExtraBall);
}

void BallSpawner::ActivateBall() {
    engine::Rigidbody* ball = Ball.Get();
    // With no ball held when the delay ends, nothing is counted and no respawn is scheduled.
    if (!ball) return;
    // Leaves the animated container before physics takes over, so the container no longer carries
    // the ball along.
    ball->GetTransform().SetParent(nullptr, true);
    ball->SetIsKinematic(false);
    if (BallsManager* balls = BallsManager::instance.Get()) balls->OnNewBall(&ball->GetSceneObject());
    Ball = nullptr;
    engine::Engine::Current().Summary().Add(TableCounters::EXTRA_BALLS);
    Invoke("RespawnBall", BallSpawnTime);
}

void BallSpawner::RespawnBall() {
    BallsManager* balls = BallsManager::instance.Get();
    // The ball is not made kinematic here, so it stays held only if it already comes that way from
    // its template.
    engine::SceneObject& ball =
        balls ? balls->TakeBall(_ballSpawnPosition, BallContainer.Get())
              : engine::Instantiate(*AssetsConfiguration::instance()->Ball_prefab, _ballSpawnPosition,
                                    engine::Quaternion::Identity(), BallContainer.Get());
    Ball = ball.GetComponent<engine::Rigidbody>();
}

void BallSpawner::Register(engine::TypeRegistry& types) {
    types.Component<BallSpawner>("BallSpawner")
        .Field("Ball", &BallSpawner::Ball)
        .Field("BallContainer", &BallSpawner::BallContainer)
        .Field("BallSpawnTime", &BallSpawner::BallSpawnTime)
        .Field("BallSpawnAnimationTime", &BallSpawner::BallSpawnAnimationTime)
        .Field("Animator", &BallSpawner::Animator)
        .Method("SpawnBall", &BallSpawner::SpawnBall)
        .Method("ActivateBall", &BallSpawner::ActivateBall)
        .Method("RespawnBall", &BallSpawner::RespawnBall);
}

}  // namespace game
