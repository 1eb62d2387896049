#pragma once
// A path of cubic Bezier segments, asked by distance travelled along it. The arc length comes
// from a fine lookup table built once, so a point at a distance is found by a binary search and
// then lies exactly on the curve.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {

/// How a path answers for distances below 0 or beyond its length.
enum class EndOfPathInstruction {
    Loop,     // wraps round: just past the end is just past the start
    Reverse,  // bounces back and forth between the ends
    Stop,     // holds at the nearer end
};

class BezierPath {
public:
    /// No segments: length 0, every point at the origin.
    BezierPath() = default;
    /// Cubic segments from their control points: anchor, handle, handle, anchor, handle, handle,
    /// anchor, ... (3n + 1 points for n segments, n >= 1).
    static BezierPath FromControlPoints(std::vector<Vector3> controlPoints);
    /// A smooth path through at least two anchors with automatic handles: at an inner anchor
    /// the handles lie along the bisector of the turn, a third of the way to each neighbour; an
    /// end anchor's handle points at its neighbour's near handle. Straight runs stay straight.
    static BezierPath FromAnchors(const std::vector<Vector3>& anchors);

    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }
    int SegmentCount() const { return _points.empty() ? 0 : static_cast<int>(_points.size() - 1) / 3; }
    const std::vector<Vector3>& ControlPoints() const { return _points; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The unit direction of travel at that point (the path's own direction, also while a
    /// Reverse rule runs it backwards).
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Forward along the direction of travel, up as close to world up as the direction allows.
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The distance along the path of the path's point nearest to `point`.
    float GetClosestDistanceAlongPath(const Vector3& point) const;

    /// Table samples per segment: chords this short measure a quarter circle to a few
    /// millionths of its length.
    static constexpr int SamplesPerSegment = 256;

private:
    explicit BezierPath(std::vector<Vector3> controlPoints);
    /// `pathTime` runs from 0 at the first anchor to SegmentCount() at the last.
    Vector3 Evaluate(float pathTime) const;
    Vector3 Derivative(float pathTime) const;
    float PathTimeAtDistance(float distance, EndOfPathInstruction end) const;

    std::vector<Vector3> _points;
    std::vector<Vector3> _samples;  // the lookup table: points at even steps of path time
    std::vector<float> _distances;  // length from the start at each sample
};

// Read from JSON: see docs/authoring.md, "Curves, gradients and paths".
template <typename T, typename Enable> struct Serializer;
class LoadContext;
class RemapTable;

template <>
struct Serializer<BezierPath, void> {
    static void Read(const nlohmann::json& value, BezierPath& field, LoadContext& context);
    static void Remap(BezierPath&, const RemapTable&) {}
};

}  // namespace engine
