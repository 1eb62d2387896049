/*
 * Represents a path as joined cubic Bezier segments and lets callers move along it by distance.
 * The constructor samples the curve at even steps of path time and records the running length of
 * the chords between samples. Distance queries look up that table to get a path time, then
 * evaluate the exact curve there; the closest-point search works on the chords themselves. Control
 * points must be final before sampling, since both tables derive from them.
 */
#include "engine/math/BezierPath.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Serializer.h"

#include <algorithm>
#include <cassert>

namespace engine {

BezierPath::BezierPath(std::vector<Vector3> controlPoints) : _points(std::move(controlPoints)) {
    // Neighbouring segments share an anchor, so n segments take 3n + 1 points: 4 for one, 7 for
    // two.
    assert(_points.size() >= 4 && (_points.size() - 1) % 3 == 0);
    // The extra sample is the path's end point, which closes the last chord.
    size_t count = static_cast<size_t>(SegmentCount() * SamplesPerSegment) + 1;
    _samples.reserve(count);
    _distances.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        _samples.push_back(Evaluate(static_cast<float>(k) / SamplesPerSegment));
        _distances.push_back(k == 0 ? 0.0f : _distances.back() + Vector3::Distance(_samples[k - 1], _samples[k]));
    }
}

BezierPath BezierPath::FromControlPoints(std::vector<Vector3> controlPoints) { return BezierPath(std::move(controlPoints)); }

// Derives two handles for each inner anchor from its neighbours, then the end handles from those,
// and finally interleaves anchors and handles into control points.
BezierPath BezierPath::FromAnchors(const std::vector<Vector3>& anchors) {
    assert(anchors.size() >= 2);
    size_t last = anchors.size() - 1;
    // Handles on both sides of each anchor: in[i] towards anchor i - 1, out[i] towards i + 1.
    std::vector<Vector3> in(anchors.size()), out(anchors.size());
    for (size_t i = 1; i < last; ++i) {
        Vector3 toPrevious = anchors[i - 1] - anchors[i];
        Vector3 toNext = anchors[i + 1] - anchors[i];
        // Both handles lie on this one line, which keeps the direction continuous through the
        // anchor, while each handle's length is a third of the distance on its own side. For (0,
        // 0, 0), (3, 0, 0), (3, 6, 0) the middle anchor gets the direction (0.71, 0.71, 0), with
        // handles of length 1 and 2.
        Vector3 along = (toNext.Normalized() - toPrevious.Normalized()).Normalized();
        if (along == Vector3::Zero()) along = toNext.Normalized();  // the path doubles back
        in[i] = anchors[i] - along * (toPrevious.Magnitude() / 3.0f);
        out[i] = anchors[i] + along * (toNext.Magnitude() / 3.0f);
    }
    // Two anchors have no inner handles to aim at; handles at the thirds give a straight segment
    // with even speed.
    if (last == 1) {
        out[0] = Vector3::Lerp(anchors[0], anchors[1], 1.0f / 3.0f);
        in[1] = Vector3::Lerp(anchors[0], anchors[1], 2.0f / 3.0f);
    } else {
        // The end handles point at the nearest inner handle, so the loop above must have filled
        // in[1] and out[last - 1] first.
        out[0] = anchors[0] + (in[1] - anchors[0]).Normalized() * (Vector3::Distance(anchors[0], anchors[1]) / 3.0f);
        in[last] = anchors[last] +
                   (out[last - 1] - anchors[last]).Normalized() * (Vector3::Distance(anchors[last - 1], anchors[last]) / 3.0f);
    }
    std::vector<Vector3> points;
    points.reserve(last * 3 + 1);
    for (size_t i = 0; i < last; ++i) {
        points.push_back(anchors[i]);
        points.push_back(out[i]);
        points.push_back(in[i + 1]);
    }
    points.push_back(anchors[last]);
    return BezierPath(std::move(points));
}

// The whole part of pathTime picks the segment and the fraction is the position in it. With two
// segments, 1.25 is a quarter into the second, and 2.0 is clamped to the second segment with u =
// 1, its end. Values outside the path give its end points.
Vector3 BezierPath::Evaluate(float pathTime) const {
    int segment = std::clamp(static_cast<int>(pathTime), 0, SegmentCount() - 1);
    float u = Mathf::Clamp01(pathTime - static_cast<float>(segment));
    float v = 1.0f - u;
    const Vector3* p = &_points[static_cast<size_t>(segment) * 3];
    return p[0] * (v * v * v) + p[1] * (3 * v * v * u) + p[2] * (3 * v * u * u) + p[3] * (u * u * u);
}

// The slope with respect to u within the segment; its length varies along the path, so callers
// wanting a direction must normalize it.
Vector3 BezierPath::Derivative(float pathTime) const {
    int segment = std::clamp(static_cast<int>(pathTime), 0, SegmentCount() - 1);
    float u = Mathf::Clamp01(pathTime - static_cast<float>(segment));
    float v = 1.0f - u;
    const Vector3* p = &_points[static_cast<size_t>(segment) * 3];
    return (p[1] - p[0]) * (3 * v * v) + (p[2] - p[1]) * (6 * v * u) + (p[3] - p[2]) * (3 * u * u);
}

// Inverts the distance table: finds the chord containing the distance and interpolates path time
// linearly within it. The result is therefore approximate between samples.
float BezierPath::PathTimeAtDistance(float distance, EndOfPathInstruction end) const {
    float length = Length();
    if (length <= 0.0f) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop: distance = Mathf::Repeat(distance, length); break;
        case EndOfPathInstruction::Reverse: distance = Mathf::PingPong(distance, length); break;
        case EndOfPathInstruction::Stop: distance = Mathf::Clamp(distance, 0.0f, length); break;
    }
    // Finds the first sample beyond the distance and steps back one to the chord's start. With
    // distances 0, 2, 5 and a distance of 3, k is 1 and the fraction is 1/3. At the full length
    // nothing lies beyond, and the clamp selects the last chord.
    size_t k = static_cast<size_t>(std::upper_bound(_distances.begin(), _distances.end(), distance) - _distances.begin());
    k = std::clamp<size_t>(k, 1, _distances.size() - 1) - 1;
    float step = _distances[k + 1] - _distances[k];
    // Coinciding samples make a chord of zero length, which must not be divided by.
    float fraction = step > 0.0f ? Mathf::Clamp01((distance - _distances[k]) / step) : 0.0f;
    return (static_cast<float>(k) + fraction) / SamplesPerSegment;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    // A path without points has no segment for Evaluate to index.
    if (_points.empty()) return Vector3::Zero();
    return Evaluate(PathTimeAtDistance(distance, end));
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (_points.empty()) return Vector3::Forward();
    float pathTime = PathTimeAtDistance(distance, end);
    Vector3 direction = Derivative(pathTime);
    // The bound is on the squared length, so it catches slopes shorter than about 1e-6. The chord
    // spans one sample step to either side, cut off at the path's ends.
    if (direction.SqrMagnitude() < 1e-12f) {
        // A handle on its anchor: the curve still moves on, so take a short chord.
        constexpr float reach = 1.0f / SamplesPerSegment;
        float segments = static_cast<float>(SegmentCount());
        direction = Evaluate(std::min(pathTime + reach, segments)) - Evaluate(std::max(pathTime - reach, 0.0f));
    }
    Vector3 unit = direction.Normalized();
    // Even the chord can vanish, for instance when all control points coincide; callers still get
    // a usable direction.
    return unit == Vector3::Zero() ? Vector3::Forward() : unit;
}

Quaternion BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return Quaternion::LookRotation(GetDirectionAtDistance(distance, end), Vector3::Up());
}

// Projects the point onto every chord and keeps the nearest hit, so the cost grows with the sample
// count. On a tie the earlier stretch wins, and a path without samples gives 0.
float BezierPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    float bestDistance = 0.0f;
    float bestSquared = Mathf::Infinity;
    for (size_t k = 0; k + 1 < _samples.size(); ++k) {
        Vector3 chord = _samples[k + 1] - _samples[k];
        float squaredLength = chord.SqrMagnitude();
        // The clamp keeps the projection on the chord. For a chord from (0, 0, 0) to (4, 0, 0) and
        // the point (1, 3, 0), t is 4 / 16 = 0.25.
        float t = squaredLength > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - _samples[k], chord) / squaredLength) : 0.0f;
        float squared = (_samples[k] + chord * t - point).SqrMagnitude();
        if (squared < bestSquared) {
            bestSquared = squared;
            // Uses the same table as PathTimeAtDistance, so the result can be passed straight to
            // the distance queries.
            bestDistance = _distances[k] + (_distances[k + 1] - _distances[k]) * t;
        }
    }
    return bestDistance;
}

// An object gives the control points as they are; a plain array gives anchors, and FromAnchors
// makes the handles.
void Serializer<BezierPath, void>::Read(const Json& value, BezierPath& field, LoadContext& context) {
    auto readPoints = [&](const Json& list) {
        context.Expect(list, Json::value_t::array, "an array of points [x, y, z]");
        std::vector<Vector3> points(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = context.Index(i);
            Serializer<Vector3>::Read(list[i], points[i], context);
        }
        return points;
    };
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "controlPoints") context.Fail("unknown key '" + it.key() + "' in a path (expected \"controlPoints\")");
        if (!value.contains("controlPoints")) context.Fail("a path object needs \"controlPoints\": [anchor, handle, handle, anchor, ...]");
        auto scope = context.Key("controlPoints");
        std::vector<Vector3> points = readPoints(value["controlPoints"]);
        // Checks the shape the constructor only asserts: 4, 7 or 10 points pass, 5 or 6 do not.
        if (points.size() < 4 || (points.size() - 1) % 3 != 0)
            context.Fail("a path needs 3n + 1 control points (anchor, handle, handle, anchor, ...), got " +
                         std::to_string(points.size()));
        field = BezierPath::FromControlPoints(std::move(points));
        return;
    }
    if (!value.is_array()) context.FailType(value, "a path: [[x, y, z], ...] or {\"controlPoints\": [...]}");
    std::vector<Vector3> anchors = readPoints(value);
    if (anchors.size() < 2) context.Fail("a path needs at least 2 points, got " + std::to_string(anchors.size()));
    field = BezierPath::FromAnchors(anchors);
}

}  // namespace engine
