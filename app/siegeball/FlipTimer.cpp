#include "app/siegeball/FlipTimer.h"

#include "app/siegeball/BotRandom.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/PaddleBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

using engine::Vector3;

namespace {

constexpr double Hold = 0.22;
constexpr double Rest = 0.12;
// From the key press to the blade's stroke: the key is read at the next frame's first step and
// the stroke is quick from its start.
constexpr float Lag = 0.035f;
// The stroke's reach: from the blade's line to the ball's centre, and the share of the blade
// from the pivot (the ball is beyond the tip past 1).
constexpr float ReachAbove = 7.0f;
constexpr float ReachBelow = -0.6f;
constexpr float NearestShare = 0.05f;
constexpr float FurthestShare = 1.1f;
// The blade swings 60 degrees; a ball higher than this is met only once it has come down.
constexpr float Sweep = 55.0f;
// A ball lying on the blade: its centre this far above the blade's line (half the blade's
// thickness and the ball's radius), met within this angle of the swing.
constexpr float LyingAbove = 0.95f;
constexpr float LyingStrike = 3.0f;
// A lying ball is struck once it has rolled this share out, or at once when it rolls back.
constexpr float LyingShare = 0.55f;
// Beyond this share of the blade the ball is struck at once: it is about to roll off the tip.
constexpr float TipShare = 0.85f;
constexpr float StillSpeed = 0.8f;
constexpr float LeavingAbove = 2.0f;
// A struck ball is read once it has left the blade, and given up on after a while.
constexpr double ReadAfter = 0.08;
constexpr double GiveUpAfter = 0.35;
constexpr float LeavingSpeed = 10.0f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

std::optional<FlipTimer::Blade> FlipTimer::BladeOf(const game::PaddleBase& paddle) {
    const auto* box = paddle.GetComponent<engine::BoxCollider>();
    if (!box) return std::nullopt;
    const engine::Transform& transform = paddle.GetTransform();
    const float side = box->Center().x >= 0 ? 1.0f : -1.0f;
    Blade blade;
    blade.pivot = Flat(transform.Position());
    blade.along = Flat(transform.Rotation() * Vector3(side, 0, 0)).Normalized();
    blade.normal = Vector3(-blade.along.z, 0, blade.along.x);
    if (blade.normal.z < 0) blade.normal = blade.normal * -1.0f;
    blade.length = std::abs(box->Center().x) + box->Size().x * 0.5f;
    return blade;
}

std::optional<float> FlipTimer::StrikeNow(const Blade& blade, const Ball& ball, float wanted) const {
    const Vector3 at = Flat(ball.position) - blade.pivot;
    const Vector3 velocity = Flat(ball.velocity);
    const float alongVelocity = Vector3::Dot(velocity, blade.along);
    const float aboveVelocity = Vector3::Dot(velocity, blade.normal);
    // Where the ball will be when the stroke starts: its share of the blade, its height above it.
    const float along = (Vector3::Dot(at, blade.along) + alongVelocity * Lag) / blade.length;
    const float above = Vector3::Dot(at, blade.normal) + aboveVelocity * Lag;
    if (along < NearestShare || along > FurthestShare || above < ReachBelow || above > ReachAbove) return std::nullopt;
    if (aboveVelocity > LeavingAbove) return std::nullopt;  // on its way up already
    // How far the blade swings before it meets the ball: 0 for a ball lying on it.
    const float strike = Degrees(std::atan2(std::max(above - LyingAbove, 0.0f), along * blade.length));
    if (strike > Sweep) return std::nullopt;  // above the raised blade: it comes down first
    if (along > TipShare) return strike;      // about to roll off the tip
    if (strike < LyingStrike) {
        // Lying on the blade, it leaves the same way from anywhere: struck well out, it leaves faster.
        const bool still = velocity.Magnitude() < StillSpeed;
        const bool backing = alongVelocity < 0 && along < LyingShare;
        if (still || backing || along >= LyingShare) return strike;
        return std::nullopt;
    }
    // Falling onto the blade: met at the swing that sends it the wanted way.
    if (aboveVelocity < 0 && strike <= wanted) return strike;
    return std::nullopt;
}

void FlipTimer::Act(std::span<const Ball> balls, const std::optional<Vector3>& aim, double now, bool allowed,
                    BotRandom& random) {
    Watch(balls, now);
    if (_releaseAt >= 0) {
        if (now >= _releaseAt) Release(now);
        return;
    }
    if (!allowed || now < _readyAt) return;
    for (const game::PaddleBase* paddle : engine::EnabledComponents<game::PaddleBase>()) {
        if (paddle->IsLeftPaddle != _left) continue;
        std::optional<Blade> blade = BladeOf(*paddle);
        if (!blade) continue;
        if (!_jitter) _jitter = random.Range(-1.0f, 1.0f);
        // Aimed from the blade's middle, at the aim as it stands; straight up with none.
        const Vector3 middle = blade->pivot + blade->along * (blade->length * 0.5f);
        const float angle = aim ? Degrees(std::atan2(aim->x - middle.x, aim->z - middle.z)) : 0.0f;
        const float wanted = _model.StrikeFor(angle, *_jitter);
        for (const Ball& ball : balls) {
            std::optional<float> strike = StrikeNow(*blade, ball, wanted);
            if (!strike) continue;
            engine::Input::System().InjectKey(_key, true);
            _releaseAt = now + Hold;
            _watched = ball.slot;
            _watchedStrike = *strike;
            _watchedSince = now;
            return;
        }
    }
}

bool FlipTimer::Press(double now) {
    if (_releaseAt >= 0 || now < _readyAt) return false;
    engine::Input::System().InjectKey(_key, true);
    _releaseAt = now + Hold;
    return true;
}

void FlipTimer::Release(double now) {
    engine::Input::System().InjectKey(_key, false);
    _releaseAt = -1;
    _readyAt = now + Rest;
    _jitter.reset();
}

void FlipTimer::Watch(std::span<const Ball> balls, double now) {
    if (!_watched) return;
    if (now - _watchedSince > GiveUpAfter) {
        _watched.reset();
        return;
    }
    if (now - _watchedSince < ReadAfter) return;
    for (const Ball& ball : balls) {
        if (ball.slot != *_watched) continue;
        const Vector3 velocity = Flat(ball.velocity);
        if (velocity.z > 0 && velocity.Magnitude() > LeavingSpeed) {
            _model.Record(_watchedStrike, Degrees(std::atan2(velocity.x, velocity.z)));
            _watched.reset();
        }
        return;
    }
    _watched.reset();  // the ball is gone
}

}  // namespace app
