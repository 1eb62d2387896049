/*
 * Builds keyframe curves, evaluates them and reads them from JSON. The factories differ only in
 * the tangents they give the keys; Evaluate then blends the two keys around a time using those
 * tangents. The search in Evaluate depends on keys in time order, which the constructor asserts
 * and the JSON reader checks beforehand.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/reflect/Serializer.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Equal times pass the check, so two keys may share a time to make a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    assert(std::is_sorted(_keys.begin(), _keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // With the chord's slope at both ends the cubic reduces to a straight line: (0, 0) to (2, 6)
    // gives both keys slope 3. Equal times would divide by zero, so they get a flat slope.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points) {
    auto slope = [&](size_t a, size_t b) {
        float dt = points[b].first - points[a].first;
        return dt > 0 ? (points[b].second - points[a].second) / dt : 0.0f;
    };
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        float tangent = 0;
        if (points.size() > 1) {
            if (i == 0) tangent = slope(0, 1);
            else if (i + 1 == points.size()) tangent = slope(i - 1, i);
            else {
                float before = points[i].second - points[i - 1].second;
                float after = points[i + 1].second - points[i].second;
                // The product is positive only when the curve keeps rising or keeps falling
                // through the point. For (0, 0), (1, 2), (3, 3) the steps are 2 and 1, so the
                // middle tangent is 3 / 3 = 1; for (0, 0), (1, 2), (2, 0) they are 2 and -2, so it
                // is 0.
                tangent = before * after > 0 ? slope(i - 1, i + 1) : 0.0f;
            }
        }
        keys.push_back({points[i].first, points[i].second, tangent, tangent});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two returns above leave only times strictly inside the curve, so a key exists on both
    // sides. Where inner keys share a time, the search passes them all and the last one gives the
    // value at that moment.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights for s running from 0 to 1. Tangents are per unit of time, so they are scaled
    // by dt to fit s. With flat keys (0, 0) and (2, 6), time 0.5 gives s = 0.25, h01 = 0.15625 and
    // a value of 0.9375.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// An object supplies keys with explicit tangents; a plain array supplies points whose tangents
// FromPoints works out.
void Serializer<AnimationCurve, void>::Read(const Json& value, AnimationCurve& field, LoadContext& context) {
    auto checkOrder = [&](float time, float previous, size_t index) {
        // The first key has no predecessor, so its time may be negative; the 0 passed as its
        // previous time is ignored.
        if (index > 0 && time < previous) context.Fail("key times must not decrease");
    };
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "keys") context.Fail("unknown key '" + it.key() + "' in a curve (expected \"keys\")");
        if (!value.contains("keys")) context.Fail("a curve object needs \"keys\": [[time, value, inTangent, outTangent], ...]");
        auto scope = context.Key("keys");
        const Json& list = value["keys"];
        context.Expect(list, Json::value_t::array, "an array of keys [time, value, inTangent, outTangent]");
        std::vector<Keyframe> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            auto item = context.Index(i);
            auto v = detail::ReadFloats(list[i], context, 4, 4, "a key [time, value, inTangent, outTangent]");
            checkOrder(v[0], keys.empty() ? 0.0f : keys.back().time, i);
            keys.push_back({v[0], v[1], v[2], v[3]});
        }
        field = AnimationCurve(std::move(keys));
        return;
    }
    context.Expect(value, Json::value_t::array, "a curve: [[time, value], ...] or {\"keys\": [...]}");
    std::vector<std::pair<float, float>> points;
    for (size_t i = 0; i < value.size(); ++i) {
        auto item = context.Index(i);
        auto v = detail::ReadFloats(value[i], context, 2, 2, "a point [time, value]");
        checkOrder(v[0], points.empty() ? 0.0f : points.back().first, i);
        points.emplace_back(v[0], v[1]);
    }
    field = AnimationCurve::FromPoints(points);
}

}  // namespace engine
