/*
 * Keeps the list of live balls and moves each one through its life: taken from the pool, waiting
 * on the slingshot, in play, then lost or exploded and given back. newBall marks the waiting ball,
 * which is also in ballGos; a throw clears newBall but leaves the ball in the list. The
 * "OnBallLost" message and ExplodeBall remove balls from the list and schedule the next one
 * through InstantiateBall. CameraManager is told when a ball joins or leaves the view, and
 * InputManager when the controls have to change.
 */
#include "game/table/BallsManager.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Tags.h"
#include "game/table/BallSpawner.h"
#include "game/table/CameraManager.h"
#include "game/table/InputManager.h"
#include "game/table/TableCounters.h"
#include "game/units/BaseHealth.h"
#include "game/units/EnemyUnit.h"

#include <algorithm>

namespace game {

using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

engine::Ref<BallsManager> BallsManager::instance;

namespace {

constexpr float FirstBallDelay = 0.5f;
constexpr float ThrowSpeed = 90.0f;
constexpr float LostBallRemoveDelay = 1.0f;  // the lost ball rolls on out of sight meanwhile
constexpr int BallsAtOnce = 3;               // waiting, in play, lost and rolling away
constexpr int BallsPerSpawner = 2;           // held, and released into play

// Adding and removing both build the callback here, so the two name the same object and method.
Callback<SceneObject*> LostListener(BallsManager* manager) { return {manager, &BallsManager::OnBallLost}; }

}  // namespace

void BallsManager::Awake() {
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());
    ballGos.clear();
}

void BallsManager::OnEnable() {
    // Only OnDestroy unsubscribes, so enabling the component again must not add a second listener,
    // which would handle every lost ball twice.
    if (_subscribed) return;
    Messenger<SceneObject*>::AddListener(Message::OnBallLost, LostListener(this));
    _subscribed = true;
}

void BallsManager::Start() {
    for (const char* counter : TableCounters::ALL) engine::Engine::Current().Summary().Add(counter, 0);
    Invoke("InstantiateBall", FirstBallDelay);
    if (const SceneObject* prefab = AssetsConfiguration::instance()->Ball_prefab.Get()) {
        // Once, as the level starts.
        const auto spawners = static_cast<int>(engine::FindObjectsOfType<BallSpawner>().size());
        // Two spawners, for example, give 3 + 2 * 2 = 7 balls.
        const int balls = BallsAtOnce + BallsPerSpawner * spawners;
        _balls.Reserve(*prefab, balls);
        ballGos.reserve(static_cast<size_t>(balls));
        if (CameraManager* camera = CameraManager::instance.Get()) camera->ballTR.reserve(static_cast<size_t>(balls));
    }
}

void BallsManager::OnDestroy() {
    if (_subscribed) Messenger<SceneObject*>::RemoveListener(Message::OnBallLost, LostListener(this));
    _subscribed = false;
}

void BallsManager::InstantiateBall() {
    if (newBall) return;  // the slingshot is loaded already
    SceneObject& ball = TakeBall(ballSpawnPoint->Position(), nullptr);
    // Set before InputManager is told below: showing the throw panel enables BallThrow, whose
    // visual looks up newBall to place the slingshot.
    newBall = &ball;
    ballGos.emplace_back(&ball);
    engine::Engine::Current().Summary().Add(TableCounters::NEW_BALLS);
    if (CameraManager* camera = CameraManager::instance.Get()) camera->AddCameraFollow(&ball.GetTransform());
    if (InputManager* input = InputManager::instance.Get()) input->OnBallLost();
}

SceneObject& BallsManager::TakeBall(const Vector3& position, engine::Transform* parent) {
    return _balls.Take(*AssetsConfiguration::instance()->Ball_prefab, position, parent);
}

void BallsManager::OnNewBall(SceneObject* ball) {
    // newBall is left alone, so this ball counts as in play from the start: it can be exploded,
    // and while it is listed the loss of another ball brings no replacement.
    ballGos.emplace_back(ball);
    if (CameraManager* camera = CameraManager::instance.Get()) camera->AddCameraFollow(&ball->GetTransform());
}

void BallsManager::ThrowBallInDirection(const Vector3& dir, float velocityPercentage) {
    SceneObject* ball = newBall.Get();
    if (!ball) return;
    auto* body = ball->GetComponent<Rigidbody>();
    // The body has to stop being kinematic first, as physics doesn't move a kinematic body by its
    // velocity. A direction of (0, 0, 1) at 0.5 then gives 45 units per second up the table.
    body->SetIsKinematic(false);
    body->SetVelocity(dir * velocityPercentage * ThrowSpeed);
    newBall = nullptr;
    engine::Engine::Current().Summary().Add(TableCounters::THROWN);
    if (InputManager* input = InputManager::instance.Get()) input->BallExplodeActive(true);
}

void BallsManager::OnBallLost(SceneObject* oldBall) {
    auto found = std::find(ballGos.begin(), ballGos.end(), Ref<SceneObject>(oldBall));
    // The ball leaves the list at once, though its object lives on for LostBallRemoveDelay, so the
    // empty test below doesn't count it.
    if (found != ballGos.end()) ballGos.erase(found);
    if (CameraManager* camera = CameraManager::instance.Get()) camera->OnBallLost(&oldBall->GetTransform());
    ComponentExtensions::Invoke(
        *this,
        [this, lost = Ref<SceneObject>(oldBall)] {
            if (SceneObject* ball = lost.Get()) _balls.Give(*ball);
        },
        LostBallRemoveDelay);

    GameplayConfiguration* config = GameplayConfiguration::instance();
    if (config->HitBaseOnBallLost) {
        if (BaseHealth* base = BaseHealth::instance.Get()) {
            base->HP -= 1;
            base->OnHPLost();
            if (base->HP <= 0) base->OnZeroHP();
        }
    }
    // A new ball comes only when none is left; one still in play or waiting on the slingshot holds
    // it back.
    if (ballGos.empty()) {
        Invoke("InstantiateBall", config->BallRespawnTime);
        if (InputManager* input = InputManager::instance.Get()) input->BallExplodeActive(false);
    }
}

void BallsManager::ExplodeBall() {
    if (ballGos.empty()) return;
    Ref<SceneObject> last = ballGos.back();
    if (newBall && last == newBall) return;  // never take the ball from under the player's finger
    ballGos.pop_back();
    SceneObject* ball = last.Get();
    if (!ball) return;

    GameplayConfiguration* config = GameplayConfiguration::instance();
    // Read before the ball goes back to the pool, because the blast and its effect both need the
    // spot where it was.
    Vector3 center = ball->GetTransform().Position();
    if (CameraManager* camera = CameraManager::instance.Get()) camera->OnBallLost(&ball->GetTransform());
    _balls.Give(*ball);
    // Unlike a lost ball, an explosion schedules a replacement even when other balls remain in
    // play.
    Invoke("InstantiateBall", config->BallRespawnTime);
    engine::Engine::Current().Summary().Add(TableCounters::EXPLOSIONS);

    float radius = config->BumperShockwaveRadius;
    engine::Physics::OverlapSphere(center, radius, _inBlast);
    for (engine::Collider* collider : _inBlast) {
        SceneObject& hit = collider->GetSceneObject();
        if (hit.CompareTag(Tags::BALL)) continue;
        // An enemy passes through both steps: it is told of its death first, then pushed if its
        // body is not kinematic by then.
        if (hit.CompareTag(Tags::ENEMY))
            if (auto* enemy = hit.GetComponent<EnemyUnit>()) enemy->OnDeathByPhysics(EnemyUnit::KILLED_BY_EXPLOSION);
        if (auto* body = hit.GetComponent<Rigidbody>(); body && !body->IsKinematic())
            body->AddExplosionForce(config->BumperShockwaveForce, center, radius, 1.0f, engine::ForceMode::Force);
    }
    if (PooledObject* effect = AssetsConfiguration::instance()->BallBlast_particle.Get())
        effect->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(center);
    if (InputManager* input = InputManager::instance.Get()) input->BallExplodeActive(!ballGos.empty());
}

void BallsManager::ThrowBallAtPosition(const Vector3& pos) {
    // The slide and the throw have the same speed, so the ball doesn't change pace when it is let
    // go.
    SlideAndThrow({pos.x, 1.0f, pos.z}, 50.0f, 50.0f);
}

void BallsManager::ThrowBallInDirection(const Vector3& pos) {
    SceneObject* ball = newBall.Get();
    if (!ball) return;
    Vector3 from = ball->GetTransform().Position();
    // With the ball at z -20, a pos of (3, 1, -30) lies behind it and becomes (-3, 1, 30), so the
    // ball still goes up the table.
    Vector3 towards = pos.z < from.z ? Vector3(-pos.x, pos.y, -pos.z) : pos;
    Vector3 target = from + (towards - from).Normalized();
    // Set after the one-unit step, so the ball ends at the configured height whatever the height
    // of pos.
    target.y = GameplayConfiguration::instance()->BallPositionY;
    SlideAndThrow(target, 500.0f, 100.0f);
}

void BallsManager::SlideAndThrow(const Vector3& target, float slideSpeed, float throwSpeed) {
    SceneObject* ball = newBall.Get();
    if (!ball) return;
    Vector3 rest = ballSpawnPoint->Position();
    Ref<SceneObject> thrown = ball;
    // The time comes from the distance between the spawn point and the target, which takes the
    // ball to be at rest there. One unit at 500 lasts 0.002 s.
    engine::Tween::Move(ball->GetTransform(), target, (target - rest).Magnitude() / slideSpeed)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete([this, thrown, rest, target, throwSpeed] {
            if (!thrown) return;
            auto* body = thrown->GetComponent<Rigidbody>();
            body->SetIsKinematic(false);
            body->SetVelocity((target - rest).Normalized() * throwSpeed);
            // Cleared only when the slide ends. Until then the ball still counts as waiting, so
            // InstantiateBall places no second one.
            newBall = nullptr;
        });
}

void BallsManager::Register(engine::TypeRegistry& types) {
    types.Component<BallsManager>("BallsManager")
        .Field("ballSpawnPoint", &BallsManager::ballSpawnPoint)
        .Field("ballGos", &BallsManager::ballGos)
        .Field("newBall", &BallsManager::newBall)
        .Method("InstantiateBall", &BallsManager::InstantiateBall)
        .Method("OnNewBall", &BallsManager::OnNewBall)
        .Method("OnBallLost", &BallsManager::OnBallLost)
        .Method("ExplodeBall", &BallsManager::ExplodeBall);
}

}  // namespace game
