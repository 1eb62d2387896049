/*
 * Records where a moving object has been as a ring of timestamped points. Each Advance moves the
 * trail's clock on, adds a point when the object has gone far enough, drops the points that are
 * too old and eases the opacity towards what the speed asks. Awake must size the ring first; until
 * then Advance does nothing.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float FadeRate = 8;  // opacity per second towards what the speed asks
}

void TrailRenderer::Register(TypeRegistry& types) {
    types.Component<TrailRenderer>("TrailRenderer")
        .Field("Time", &TrailRenderer::Time)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("StartColor", &TrailRenderer::StartColor)
        .Field("EndColor", &TrailRenderer::EndColor)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("MaxPoints", &TrailRenderer::MaxPoints)
        .Field("FadeInSpeed", &TrailRenderer::FadeInSpeed)
        .Field("FullSpeed", &TrailRenderer::FullSpeed)
        .Field("MaxJump", &TrailRenderer::MaxJump)
        .Method("Clear", &TrailRenderer::Clear);
}

// At least two slots, whatever MaxPoints says; this also keeps the modulo by the ring's size from
// dividing by zero.
void TrailRenderer::Awake() { _points.resize(static_cast<size_t>(std::max(MaxPoints, 2))); }

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::Clear() {
    _first = _count = 0;
    _started = false;
    // A trail that depends on speed starts invisible and fades in; any other shows at once.
    _opacity = FullSpeed > FadeInSpeed ? 0.0f : 1.0f;
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
    return _points[static_cast<size_t>((_first + index) % static_cast<int>(_points.size()))];
}

float TrailRenderer::AgeShare(const Point& point) const { return Time > 0 ? Mathf::Clamp01((_clock - point.born) / Time) : 1.0f; }

void TrailRenderer::Push(const Vector3& position) {
    int capacity = static_cast<int>(_points.size());
    // A full ring gives up its oldest point, whose slot the new one then takes.
    if (_count == capacity) {
        _first = (_first + 1) % capacity;
        --_count;
    }
    _points[static_cast<size_t>((_first + _count) % capacity)] = Point{position, _clock};
    ++_count;
}

void TrailRenderer::Advance(float deltaTime) {
    if (_points.empty() || deltaTime <= 0) return;
    _clock += deltaTime;
    Vector3 position = GetTransform().Position();
    float moved = _started ? Vector3::Distance(position, _last) : 0.0f;
    // Must come before the _started test, so that the jump begins a new trail at the new place
    // with no band across the gap.
    if (moved > MaxJump) Clear();
    if (!_started) {
        _started = true;
        moved = 0;
        Push(position);
    } else if (_count == 0 || Vector3::Distance(position, GetPoint(_count - 1).position) >= MinVertexDistance) {
        Push(position);
    }
    _last = position;
    // The newest point stays however old it is, so a resting object keeps one to measure from.
    while (_count > 1 && _clock - GetPoint(0).born > Time) {
        _first = (_first + 1) % static_cast<int>(_points.size());
        --_count;
    }
    float wanted = FullSpeed > FadeInSpeed ? Mathf::InverseLerp(FadeInSpeed, FullSpeed, moved / deltaTime) : 1.0f;
    // At 8 per second a full fade takes an eighth of a second.
    _opacity = Mathf::MoveTowards(_opacity, wanted, FadeRate * deltaTime);
}

}  // namespace engine
