#include "app/siegeball/ExpertBot.h"

#include "app/siegeball/SlingshotAim.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/level/TutorialManager.h"
#include "game/table/BallThrow.h"
#include "game/table/BallsManager.h"
#include "game/table/PaddleBase.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// The throw: a moment to aim (less when a soldier is at the gate), then a steady pull.
constexpr float AimDelayFrom = 0.25f, AimDelayTo = 0.45f;
constexpr float HurriedAim = 0.1f;
constexpr int PullFrames = 8;
constexpr double RetryAfter = 1.0;
// The speed of a full throw, for leading the soldiers.
constexpr float ThrowSpeed = 90.0f;
constexpr float FlipSpeed = 35.0f;
// Soldiers this near the base along their way are hunted before any target.
constexpr float PressingWay = 35.0f;
// Soldiers on the table before a volley is worth aiming for.
constexpr size_t VolleyCrowd = 5;
// BOOM: an explosion fells the soldiers within the shockwave's 5 units; a little less, for the
// frame to come.
constexpr float BoomRadius = 4.5f;
constexpr int BoomCrowd = 3;
constexpr float BoomLookAhead = 0.03f;
constexpr double StuckTime = 4.0;
// Reloading: a ball not on its way to the boss is blown up for a new throw, the straightest
// shot there is. On its way: this fast, within this angle (cosine).
constexpr float ReloadSpeed = 5.0f;
constexpr float ReloadCosine = 0.9f;
// Throws in a row that fell nobody before reloading rests (the aim keeps missing a spot), and
// for how long the ball is then played with the flippers instead.
constexpr int FruitlessReloads = 3;
constexpr double ReloadRest = 30.0;
// A ball this near the flippers' pivots (up the table) is coming down to them.
constexpr float LowBall = 6.0f;
// A shot that gets this near its aim has reached it.
constexpr float ReachedNear = 3.0f;
// Slower than this, a ball lies still.
constexpr float StillSpeed = 0.3f;
// The tutorial's flipper lesson: a moment to read, then a press now and then.
constexpr float LessonReadFrom = 0.8f, LessonReadTo = 1.6f;
constexpr float LessonPauseFrom = 0.3f, LessonPauseTo = 0.7f;

}  // namespace

ExpertBot::ExpertBot(engine::Engine& engine, uint32_t seed)
    : _engine(engine),
      _random(seed),
      _flippers{FlipTimer(engine::KeyCode::LeftArrow, true), FlipTimer(engine::KeyCode::RightArrow, false)} {
    _balls.reserve(8);
}

void ExpertBot::Act() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const double now = _engine.GetClock().GameTime();
    Look();
    const game::TutorialManager* tutorial = game::TutorialManager::instance.Get();
    const bool tutorialHolds = tutorial && !tutorial->LevelStarted();
    if (tutorialHolds) _stillSince = now;
    Throw(*camera, now);
    Flip(now, tutorial && tutorial->Stage() == game::TutorialManager::FLIPPER_STAGE);
    Explode(now, !tutorialHolds);
}

void ExpertBot::Look() {
    _threats.Look();
    _rewards.Look();
    const auto& panels = engine::EnabledComponents<game::BallThrow>();
    _panelShown = !panels.empty();
    _balls.clear();
    _newest.reset();
    _restPoint.reset();
    const game::BallsManager* manager = game::BallsManager::instance.Get();
    if (manager && manager->ballSpawnPoint) _restPoint = manager->ballSpawnPoint->Position();
    bool anyMoving = false;
    if (manager)
        for (const engine::Ref<engine::SceneObject>& ball : manager->ballGos) {
            if (!ball || ball == manager->newBall) continue;
            const auto* body = ball->GetComponent<engine::Rigidbody>();
            FlipTimer::Ball seen{ball->GetTransform().Position(), body ? body->Velocity() : Vector3(), ball->Handle().slot};
            _balls.push_back(seen);
            _newest = seen;
            anyMoving = anyMoving || seen.velocity.Magnitude() > StillSpeed;
        }
    _lowestPivotZ = 0;
    bool first = true;
    for (const game::PaddleBase* paddle : engine::EnabledComponents<game::PaddleBase>()) {
        const float z = paddle->GetTransform().Position().z;
        _lowestPivotZ = first ? z : std::min(_lowestPivotZ, z);
        first = false;
    }
    const double now = _engine.GetClock().GameTime();
    if (anyMoving || _panelShown || _balls.empty()) _stillSince = now;
}

std::optional<Vector3> ExpertBot::AimFrom(const Vector3& from, float speed) const {
    const float aboveZ = from.z + 3.0f;
    const float lead = 60.0f / speed;  // about the time to half-way up the table
    if (const ThreatPicker::Threat* boss = _threats.NearestBoss(aboveZ)) return boss->position + boss->velocity * lead;
    const auto& threats = _threats.Threats();
    if (Pressing(aboveZ))
        if (auto aim = _threats.Aim(aboveZ, lead)) return aim;
    using Reward = RewardTargets::Reward;
    if (auto tower = _rewards.Nearest(Reward::Tower, from)) return tower;
    if (threats.size() >= VolleyCrowd)
        if (auto volley = _rewards.Nearest(Reward::Volley, from)) return volley;
    if (_balls.size() <= 1)
        if (auto extra = _rewards.Nearest(Reward::ExtraBall, from)) return extra;
    if (auto aim = _threats.Aim(aboveZ, lead)) return aim;
    return _rewards.Nearest(Reward::Volley, from);
}

bool ExpertBot::Pressing(float aboveZ) const {
    return std::ranges::any_of(_threats.Threats(), [&](const ThreatPicker::Threat& threat) {
        return (threat.boss || threat.remaining < PressingWay) && threat.position.z > aboveZ;
    });
}

Vector3 ExpertBot::ClearShot(const Vector3& from, const Vector3& target) {
    // Aside by a little, then by more, either way: the first line that no solid thing crosses.
    for (float aside : {0.0f, 1.5f, -1.5f, 3.0f, -3.0f}) {
        const Vector3 point = target + Vector3(aside, 0, 0);
        Vector3 way = point - from;
        way.y = 0;
        const float distance = way.Magnitude();
        if (distance < ReachedNear) return point;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, way * (1.0f / distance), hit, distance, engine::Physics::DefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore) ||
            hit.distance > distance - ReachedNear || hit.collider->CompareTag(game::Tags::BOSS) ||
            hit.collider->CompareTag(game::Tags::ENEMY))
            return point;
    }
    return target;
}

void ExpertBot::Throw(const engine::Camera& camera, double now) {
    switch (_step) {
    case ThrowStep::Waiting: {
        if (!_panelShown || !_restPoint) {
            _throwAt = -1;
            return;
        }
        bool urgent = false;
        _threats.SoldiersNear(*_restPoint, 8.0f, urgent);
        // A soldier at the gate or a boss on the table does not wait.
        const bool hurry = urgent || _threats.NearestBoss(_restPoint->z + 3.0f);
        if (_throwAt < 0) _throwAt = now + (hurry ? HurriedAim : _random.Range(AimDelayFrom, AimDelayTo));
        if (now < _throwAt) return;
        const game::BallsManager* manager = game::BallsManager::instance.Get();
        const Vector3 ball = manager && manager->newBall ? manager->newBall->GetTransform().Position() : *_restPoint;
        // Straight up the table, a little to one side, when there is nothing to aim at.
        const Vector3 target = AimFrom(*_restPoint, ThrowSpeed)
                                   .value_or(*_restPoint + Vector3(_random.Range(-6.0f, 6.0f), 0, 50.0f));
        const Vector3 pull = SlingshotAim::PullTowards(*_restPoint, ClearShot(*_restPoint, target), 1.0f);
        _fingerDown = camera.WorldToScreenPoint(ball).XY();
        _fingerPull = camera.WorldToScreenPoint(ball + pull).XY();
        _pullFrame = 0;
        _step = ThrowStep::Pulling;
        Point(PointerPhase::Down, _fingerDown);
        return;
    }
    case ThrowStep::Pulling:
        if (++_pullFrame <= PullFrames) {
            const float t = static_cast<float>(_pullFrame) / PullFrames;
            Point(PointerPhase::Move, _fingerDown + (_fingerPull - _fingerDown) * t);
            return;
        }
        Point(PointerPhase::Up, _fingerPull);
        _step = ThrowStep::Released;
        _throwAt = now + RetryAfter;
        return;
    case ThrowStep::Released:
        // Wait for the panel to go; if it stays (the drag did not take), try again.
        if (!_panelShown || now >= _throwAt) {
            _step = ThrowStep::Waiting;
            _throwAt = -1;
        }
        return;
    }
}

void ExpertBot::Flip(double now, bool lesson) {
    // Aimed from the flippers' line, the shots' speed leading the soldiers.
    const std::optional<Vector3> aim = AimFrom(Vector3(0, 0, _lowestPivotZ), FlipSpeed);
    for (FlipTimer& flipper : _flippers) flipper.Act(_balls, aim, now, !lesson && !_panelShown, _random);
    if (!lesson) {
        _practiceAt = -1;
        return;
    }
    if (_practiceAt < 0) _practiceAt = now + _random.Range(LessonReadFrom, LessonReadTo);
    if (now < _practiceAt || !_flippers[_practiceSide].Press(now)) return;
    _practiceSide = 1 - _practiceSide;
    _practiceAt = now + _random.Range(LessonPauseFrom, LessonPauseTo);
}

void ExpertBot::Explode(double now, bool allowed) {
    if (_spaceHeld) {  // one frame's press
        engine::Input::System().InjectKey(engine::KeyCode::Space, false);
        _spaceHeld = false;
        return;
    }
    if (!allowed || _panelShown || !_newest) return;
    const Vector3 soon = _newest->position + _newest->velocity * BoomLookAhead;
    bool urgent = false;
    const int near = _threats.SoldiersNear(soon, BoomRadius, urgent);
    // Past the flippers and falling: the ball is lost anyway, and BOOM brings the next one.
    const bool draining = _newest->position.z < _lowestPivotZ - 1.5f && _newest->velocity.z < 0;
    const bool stuck = _stillSince >= 0 && now - _stillSince > StuckTime;
    const bool boom = near >= BoomCrowd || (urgent && near > 0) || draining || stuck;
    if (!boom) {
        if (!Reload(now)) return;
        NoteReload(now);
    }
    engine::Input::System().InjectKey(engine::KeyCode::Space, true);
    _spaceHeld = true;
    _stillSince = now;
}

void ExpertBot::NoteReload(double now) {
    // A boss is always worth a fresh throw.
    if (_threats.NearestBoss(_restPoint->z + 3.0f)) {
        _fruitlessReloads = 0;
        return;
    }
    const size_t standing = _threats.Threats().size();
    _fruitlessReloads = standing < _standingAtReload ? 0 : _fruitlessReloads + 1;
    _standingAtReload = standing;
    if (_fruitlessReloads < FruitlessReloads) return;
    _fruitlessReloads = 0;
    _reloadRestsUntil = now + ReloadRest;
}

bool ExpertBot::Reload(double now) const {
    if (!_restPoint || !_newest) return false;
    // Coming down to the flippers while soldiers press on the base: a throw aims straighter.
    const bool comingDown = _newest->position.z < _lowestPivotZ + LowBall && _newest->velocity.z < 0;
    if (comingDown && now >= _reloadRestsUntil && Pressing(_restPoint->z + 3.0f)) return true;
    const ThreatPicker::Threat* boss = _threats.NearestBoss(_restPoint->z + 3.0f);
    if (!boss) return false;
    Vector3 way = boss->position - _newest->position;
    way.y = 0;
    if (way.Magnitude() < ReachedNear) return false;
    Vector3 velocity = _newest->velocity;
    velocity.y = 0;
    const float speed = velocity.Magnitude();
    return speed < ReloadSpeed || Vector3::Dot(velocity, way) < ReloadCosine * speed * way.Magnitude();
}

void ExpertBot::Point(PointerPhase phase, const Vector2& pixel) {
    engine::Input::System().InjectPointer({0, phase, pixel});
}

}  // namespace app
