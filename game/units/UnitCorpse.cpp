#include "game/units/UnitCorpse.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitFigure.h"

#include <algorithm>

namespace game {

namespace {
constexpr float THROW_FLIGHT = 0.55f;
constexpr float FALL_FLIGHT = 0.4f;
constexpr float THROW_PER_SPEED = 0.16f;  // scene units slid per unit of ball speed
constexpr float MIN_THROW = 2.0f;
constexpr float MAX_THROW = 5.0f;
constexpr float THROW_HEIGHT = 1.4f;
constexpr float THROW_TUMBLE = 450.0f;  // once head over heels, then onto its face
constexpr float THROW_SPIN = 150.0f;
constexpr float FALL_SLIDE = 0.35f;
constexpr float LYING_HEIGHT = 0.45f;  // keeps the fallen model's back out of the ground
constexpr float SINK = 0.4f;          // how far it sinks while fading
constexpr float POP = 0.25f;          // extra size at the top of a throw: height, seen from above
}  // namespace

// Room for the model it will carry, made with the pool rather than at the first fall.
void UnitCorpse::Awake() { GetTransform().ReserveChildren(static_cast<size_t>(GetTransform().ChildCount()) + 1); }

void UnitCorpse::Carry(UnitFigure& figure, const engine::Vector3& knock) {
    engine::Transform& model = figure.GetTransform();
    engine::Transform& transform = GetTransform();
    _figure = &figure;
    _age = 0;
    _start = model.Position();
    _startRotation = model.Rotation();
    transform.SetPositionAndRotation(_start, _startRotation);
    transform.SetLocalScale({1, 1, 1});
    model.SetParent(&transform, true);

    // The side of the spin alternates between soldiers, from their ids, not from the shared generator.
    const float side = (figure.GetSceneObject().InstanceId() & 1u) ? 1.0f : -1.0f;
    engine::Vector3 along{knock.x, 0, knock.z};
    const float speed = along.Magnitude();
    if (speed > 0.01f) {
        _direction = along / speed;
        _distance = engine::Mathf::Clamp(speed * THROW_PER_SPEED, MIN_THROW, MAX_THROW);
        _height = THROW_HEIGHT;
        _flight = THROW_FLIGHT;
        _tumble = THROW_TUMBLE;
        _spin = THROW_SPIN * side;
    } else {
        engine::Vector3 back = _startRotation * engine::Vector3::Back();
        back.y = 0;
        _direction = back.SqrMagnitude() > 1e-6f ? back.Normalized() : engine::Vector3::Back();
        _distance = FALL_SLIDE;
        _height = 0;
        _flight = FALL_FLIGHT;
        _tumble = 90;
        _spin = 20 * side;
    }
    figure.Flash();
    Pose();
}

void UnitCorpse::Update() {
    if (!_figure) return;
    _age += engine::Time::DeltaTime();
    if (_age >= LIFETIME) {
        Finish();
        return;
    }
    Pose();
}

void UnitCorpse::Pose() {
    const float s = engine::Mathf::Clamp01(_age / _flight);
    const float eased = 1 - (1 - s) * (1 - s);
    // A throw tumbles evenly through the air; a fall speeds up as it goes over.
    const float turn = _height > 0 ? s : s * s;
    const float arc = 4 * s * (1 - s);
    const float fade = engine::Mathf::InverseLerp(FADE_START, LIFETIME, _age);

    engine::Vector3 at = _start + _direction * (_distance * eased);
    at.y += _height * arc + LYING_HEIGHT * turn - SINK * fade;
    const engine::Vector3 across = engine::Vector3::Cross(engine::Vector3::Up(), _direction);
    const engine::Quaternion rotation = engine::Quaternion::AngleAxis(_tumble * turn, across) *
                                        engine::Quaternion::AngleAxis(_spin * eased, engine::Vector3::Up()) *
                                        _startRotation;
    engine::Transform& transform = GetTransform();
    transform.SetPositionAndRotation(at, rotation);
    const float size = 1 + (_height > 0 ? POP * arc : 0);
    transform.SetLocalScale({size, size, size});
    if (UnitFigure* figure = _figure.Get()) figure->SetFade(1 - fade);
}

void UnitCorpse::Finish() {
    if (UnitFigure* figure = _figure.Get()) {
        _figure = nullptr;
        figure->ComeHome();
    }
    ReturnToPool();
}

void UnitCorpse::Register(engine::TypeRegistry& types) {
    types.Component<UnitCorpse>("UnitCorpse").Base<PooledObject>();
}

}  // namespace game
