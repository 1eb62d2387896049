/*
 * Checks a path of cubic Bezier segments that is addressed by distance travelled, not by curve
 * parameter. Paths come from explicit control points, from anchors with automatic handles, or from
 * JSON, and are then asked for points, directions, rotations and the closest distance. Expected
 * values come from shapes with known answers: straight lines, a quarter circle and a right-angled
 * corner. The error tests compare the JSON path and the message together, through the local
 * ReadPath and ReadError.
 */
#include "engine/math/BezierPath.h"

#include "engine/reflect/AssetError.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

using engine::testing::Near;

// The usual four-point approximation of a quarter circle of radius 10 about the origin, from +X
// to +Z in the table plane.
BezierPath QuarterCircle() {
    // How far each handle stands from its anchor along the tangent, about 5.52. With this length
    // the middle of the curve lies on the circle.
    constexpr float k = 10.0f * 0.5522847f;
    return BezierPath::FromControlPoints({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}});
}

TEST(BezierPath, StraightPathIsMeasuredByArcLengthNotByCurveTime) {
    // Handles bunched at the start: the curve runs slowly there, but distances stay even.
    BezierPath path = BezierPath::FromControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    // Curve time 1/2 lies at x = (0 + 3 * 1 + 3 * 2 + 10) / 8 = 2.375, so treating distance 5 as
    // half the curve time would miss by more than 2.5.
    for (float d : {0.0f, 2.5f, 5.0f, 9.0f, 10.0f}) EXPECT_TRUE(Near(path.GetPointAtDistance(d, EndOfPathInstruction::Stop), {d, 0, 0}, 1e-3f)) << d;
    EXPECT_TRUE(Near(path.GetDirectionAtDistance(5), Vector3::Right()));
    // The rotation turns the forward axis onto the direction of travel, so an object modelled
    // facing +Z faces along the path.
    EXPECT_TRUE(Near(path.GetRotationAtDistance(5) * Vector3::Forward(), Vector3::Right()));
}

TEST(BezierPath, QuarterCircleLengthPointsAndRotation) {
    BezierPath path = QuarterCircle();
    // The length of a true quarter circle, about 15.708; the relative tolerance below allows
    // roughly 0.003 on it.
    float quarter = 0.5f * 3.14159265f * 10.0f;
    EXPECT_NEAR(path.Length(), quarter, quarter * 2e-4f);  // the four-point arc is a hair longer
    EXPECT_TRUE(Near(path.GetPointAtDistance(0), {10, 0, 0}));
    // Stop is passed explicitly so that the full length stays on the last anchor and is not
    // subject to wrapping.
    EXPECT_TRUE(Near(path.GetPointAtDistance(path.Length(), EndOfPathInstruction::Stop), {0, 0, 10}));
    // By symmetry the half-way point is B(1/2) = (P0 + 3 P1 + 3 P2 + P3) / 8, on the 45 degree line.
    float half = 5.0f + 3.75f * 0.5522847f;
    // half comes to about 7.071, which is 10 * sqrt(1/2), so this point is on the true circle as
    // well.
    EXPECT_TRUE(Near(path.GetPointAtDistance(path.Length() / 2), {half, 0, half}, 1e-3f));
    Quaternion rotation = path.GetRotationAtDistance(path.Length() / 2);
    float s = std::sqrt(0.5f);
    // Travel goes from +X towards +Z, so at 45 degrees the tangent points to -X and +Z in equal
    // parts. Up stays up because the path lies flat.
    EXPECT_TRUE(Near(rotation * Vector3::Forward(), {-s, 0, s}, 1e-3f));
    EXPECT_TRUE(Near(rotation * Vector3::Up(), Vector3::Up(), 1e-3f));
    EXPECT_TRUE(Near(path.GetDirectionAtDistance(0), Vector3::Forward(), 1e-3f));
}

TEST(BezierPath, EndOfPathRules) {
    // The path is 10 long, which makes the rules easy to trace. Loop wraps: 12 gives 2 and -3
    // gives 7. Reverse folds back and forth with a period of 20: 12 gives 20 - 12 = 8, 23 gives 3,
    // and -3 gives 3. Stop clamps to 0 and 10.
    BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}});
    struct Case {
        float distance;
        EndOfPathInstruction end;
        float x;
    } cases[] = {
        {12, EndOfPathInstruction::Loop, 2},     {12, EndOfPathInstruction::Reverse, 8},
        {12, EndOfPathInstruction::Stop, 10},    {-3, EndOfPathInstruction::Loop, 7},
        {-3, EndOfPathInstruction::Reverse, 3},  {-3, EndOfPathInstruction::Stop, 0},
        {23, EndOfPathInstruction::Reverse, 3},  {10, EndOfPathInstruction::Stop, 10},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(path.GetPointAtDistance(c.distance, c.end), {c.x, 0, 0}, 1e-3f))
            << c.distance << " with rule " << static_cast<int>(c.end);
    // Running backwards under Reverse, the rotation still faces the path's own direction.
    EXPECT_TRUE(Near(path.GetDirectionAtDistance(12, EndOfPathInstruction::Reverse), Vector3::Right()));
}

TEST(BezierPath, AutomaticHandlesPassThroughEveryAnchor) {
    // Unevenly spaced anchors, 2 and then 8 apart: automatic handles must not leave the line or
    // double back on it, or the length would exceed 10.
    BezierPath straight = BezierPath::FromAnchors({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(straight.Length(), 10.0f, 1e-4f);
    EXPECT_TRUE(Near(straight.GetPointAtDistance(6), {6, 0, 0}, 1e-3f));

    BezierPath corner = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // One segment lies between each pair of neighbouring anchors, so three anchors make two.
    EXPECT_EQ(corner.SegmentCount(), 2);
    EXPECT_TRUE(Near(corner.GetPointAtDistance(corner.Length(), EndOfPathInstruction::Stop), {10, 0, 10}));
    // The distance at which a curved path reaches its middle anchor is not known beforehand, so it
    // is looked up from the anchor's position. If the path missed the anchor, the point found
    // would differ from it.
    Vector3 middle = corner.GetPointAtDistance(corner.GetClosestDistanceAlongPath({10, 0, 0}));
    EXPECT_TRUE(Near(middle, {10, 0, 0}, 1e-3f));
    // At the middle anchor the path turns along the bisector of the corner.
    float s = std::sqrt(0.5f);
    EXPECT_TRUE(Near(corner.GetDirectionAtDistance(corner.GetClosestDistanceAlongPath({10, 0, 0})), {s, 0, s}, 1e-3f));
}

TEST(BezierPath, ClosestDistanceAlongPath) {
    BezierPath line = BezierPath::FromAnchors({{0, 0, 0}, {10, 0, 0}});
    // The nearest point is straight below, at x = 4. The next two points lie beyond the ends of
    // the line and are held to 0 and 10.
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({4, 3, 0}), 4.0f, 1e-3f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({-5, 0, 1}), 0.0f, 1e-6f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({15, 1, 0}), 10.0f, 1e-3f);
    BezierPath arc = QuarterCircle();
    // The point lies outside the arc on its line of symmetry, so the nearest spot is the halfway
    // point.
    EXPECT_NEAR(arc.GetClosestDistanceAlongPath({20, 0, 20}), arc.Length() / 2, 1e-2f);
}

TEST(BezierPath, EmptyPathAnswersWithTheOrigin) {
    BezierPath empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.GetPointAtDistance(3), Vector3::Zero());
    // The direction falls back to forward and not to zero, so callers still get a unit vector.
    EXPECT_EQ(empty.GetDirectionAtDistance(3), Vector3::Forward());
}

BezierPath ReadPath(const std::string& json) {
    TypeRegistry types;
    LoadContext context("Test.json", types, nullptr);
    // Puts the field name at the head of every error path and has to outlive the read below.
    auto scope = context.Key("bezierPath");
    BezierPath path;
    Serializer<BezierPath>::Read(Json::parse(json), path, context);
    return path;
}

std::string ReadError(const std::string& json) {
    try {
        // Only the exception matters here; a path that reads without one falls through to "no
        // error".
        ReadPath(json);
    } catch (const AssetError& error) {
        return error.JsonPath() + ": " + error.Message();
    }
    return "no error";
}

TEST(BezierPath, ReadsAnchorsOrControlPointsAndNamesTheFault) {
    // A bare array lists anchors. The offset (3, 0, 4) has length 5, so the straight path between
    // the two measures 5.
    EXPECT_NEAR(ReadPath("[[0, 0, 0], [3, 0, 4]]").Length(), 5.0f, 1e-4f);
    BezierPath explicitPath = ReadPath(R"({"controlPoints": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [10, 0, 0]]})");
    // Explicit control points are stored as given, with no handles added.
    EXPECT_EQ(explicitPath.ControlPoints().size(), 4u);
    EXPECT_NEAR(explicitPath.Length(), 10.0f, 1e-4f);

    EXPECT_EQ(ReadError("[[0, 0, 0]]"), "bezierPath: a path needs at least 2 points, got 1");
    EXPECT_EQ(ReadError("[[0, 0, 0], [1, 0]]"), "bezierPath[1]: expected an array of 3 numbers, got an array");
    // The first segment takes 4 points and each further one 3, so 4 and 7 are valid counts but 5
    // is not.
    EXPECT_EQ(ReadError(R"({"controlPoints": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]})"),
              "bezierPath.controlPoints: a path needs 3n + 1 control points (anchor, handle, handle, anchor, ...), got 5");
    EXPECT_EQ(ReadError(R"({"points": []})"), "bezierPath: unknown key 'points' in a path (expected \"controlPoints\")");
}

}  // namespace
}  // namespace engine
