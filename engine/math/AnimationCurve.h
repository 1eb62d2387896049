#pragma once
// A curve of keyframes, evaluated the way an authoring tool draws it: the span between two keys
// is a cubic Hermite segment shaped by the left key's out-tangent and the right key's
// in-tangent. Before the first key and after the last the curve holds their values.
#include <nlohmann/json_fwd.hpp>

#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    /// No keys: evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// Keys in time order (times must not decrease).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both keys: starts slowly, speeds up, slows down into the end.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Keys through (time, value) points in time order with automatic tangents: an end key takes
    /// the slope towards its neighbour, an inner key the slope between its two neighbours, flat
    /// where the key is a peak or a dip so the curve never overshoots its points.
    static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    /// Makes room for `count` keys, so that copying a curve of that many into this one allocates nothing.
    void ReserveKeys(size_t count) { _keys.reserve(count); }
    int Length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

// Read from JSON: see docs/authoring.md, "Curves, gradients and paths".
template <typename T, typename Enable> struct Serializer;
class LoadContext;
class RemapTable;

template <>
struct Serializer<AnimationCurve, void> {
    static void Read(const nlohmann::json& value, AnimationCurve& field, LoadContext& context);
    static void Remap(AnimationCurve&, const RemapTable&) {}
};

}  // namespace engine
