/*
 * Checks curve and gradient evaluation against values worked out by hand, then the reading of both
 * from JSON. The evaluation tests build their objects directly. The file tests go through Read,
 * which parses text under the field name "Curve", and ReadError, which turns a thrown AssetError
 * into one comparable string. Expected errors therefore hold both the path to the faulty element
 * and the message, and changing the wording of either breaks these tests.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Gradient.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Reads `json` as the field "Curve" of a file, as the scene loader would.
template <typename T> T Read(const std::string& json) {
    TypeRegistry types;
    LoadContext context("Test.json", types, nullptr);
    // Kept in a named variable so that it lives until the function returns; error paths then start
    // with "Curve", as the expected strings below do.
    auto scope = context.Key("Curve");
    T value;
    Serializer<T>::Read(Json::parse(json), value, context);
    return value;
}

// T appears only in the body, so callers have to name it. Exceptions other than AssetError are not
// caught here and fail the test that called it.
template <typename T> std::string ReadError(const std::string& json) {
    try {
        Read<T>(json);
    } catch (const AssetError& error) {
        return error.JsonPath() + ": " + error.Message();
    }
    // Input that is accepted by mistake gives this text, which matches none of the expected
    // errors.
    return "no error";
}

// A key is {time, value, inTangent, outTangent}. Tangents are slopes per unit of time, so each is
// multiplied by the length of its span, 2 for the first one, before its Hermite weight is applied.
TEST(AnimationCurve, HermiteSegmentsMatchHandComputedValues) {
    // Key 0 leaves with slope 2, key 1 arrives with slope 1; the last span is flat-tangented.
    AnimationCurve curve({{0, 0, 0, 2}, {2, 1, 1, 0}, {3, -1, 0, 0}});
    struct Case {
        float time, value;
    } cases[] = {
        {0.5f, 0.625f},  // s = 1/4: h10 * 2 * 2 + h01 * 1 + h11 * 2 * 1 = 0.5625 + 0.15625 - 0.09375
        {1.0f, 0.75f},   // s = 1/2: 0.125 * 4 + 0.5 - 0.125 * 2
        {2.0f, 1.0f},    // on a key
        {2.5f, 0.0f},    // halfway between 1 and -1 with flat tangents
        {-1.0f, 0.0f},   // clamped before the first key
        {10.0f, -1.0f},  // and after the last
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "t = " << c.time;
}

TEST(AnimationCurve, PresetsAndDegenerateCurves) {
    // The slope is 4 / 2 = 2, so time 0.5 gives 1 and time 1.5 gives 3.
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-6f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // A curve without keys evaluates to 0, and a curve with a single key holds that key's value at
    // a time before it too.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(-5), 7.0f);
}

TEST(AnimationCurve, AutomaticTangentsFollowThePointsWithoutOvershoot) {
    // Two points give a straight line: both tangents equal the slope 2, so a quarter of the way
    // gives 0.5.
    AnimationCurve line = AnimationCurve::FromPoints({{0, 0}, {1, 2}});
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6f);

    // A rise, a peak and a fall: the peak key is flat, so nothing passes above it.
    AnimationCurve hill = AnimationCurve::FromPoints({{0, 0}, {1, 1}, {2, 0.5f}, {4, 0}});
    // The slope is +1 before this key and -0.5 after it. Any tangent but zero would carry the
    // curve above 1 on one side of the peak.
    EXPECT_EQ(hill.Keys()[1].outTangent, 0.0f);
    EXPECT_NEAR(hill.Keys()[2].inTangent, (0.0f - 1.0f) / (4.0f - 1.0f), 1e-6f);  // slope between its neighbours
    // The small allowance covers float rounding only; a real overshoot between keys would exceed
    // it at one of these closely spaced samples.
    for (float t = 0; t <= 4; t += 0.01f) EXPECT_LE(hill.Evaluate(t), 1.0f + 1e-6f) << t;
    EXPECT_NEAR(hill.Evaluate(2), 0.5f, 1e-6f);
}

TEST(AnimationCurve, ReadsBothFileFormsAndNamesTheFault) {
    AnimationCurve keyed = Read<AnimationCurve>(R"({"keys": [[0, 0, 0, 2], [2, 1, 1, 0]]})");
    EXPECT_NEAR(keyed.Evaluate(0.5f), 0.625f, 1e-6f);
    // A bare array holds [time, value] points with automatic tangents, while the "keys" form above
    // spells the tangents out.
    AnimationCurve points = Read<AnimationCurve>("[[0, 0], [1, 2]]");
    EXPECT_NEAR(points.Evaluate(0.5f), 1.0f, 1e-6f);

    EXPECT_EQ(ReadError<AnimationCurve>("[[0, 0], [1]]"), "Curve[1]: expected a point [time, value], got an array");
    // The path names the later key of the pair: 0.5 at index 1 falls below the 1 before it.
    EXPECT_EQ(ReadError<AnimationCurve>("[[1, 0], [0.5, 1]]"), "Curve[1]: key times must not decrease");
    EXPECT_EQ(ReadError<AnimationCurve>(R"({"keys": [[0, 0, 0]]})"),
              "Curve.keys[0]: expected a key [time, value, inTangent, outTangent], got an array");
    EXPECT_EQ(ReadError<AnimationCurve>(R"({"key": []})"), "Curve: unknown key 'key' in a curve (expected \"keys\")");
    EXPECT_EQ(ReadError<AnimationCurve>("true"), "Curve: expected a curve: [[time, value], ...] or {\"keys\": [...]}, got a boolean");
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    // Colour and alpha have key lists of their own with different times. At 0.25 the colour is
    // halfway from black to red, while alpha has gone a quarter of the way from 1 to 0, which
    // gives 0.75.
    Gradient gradient({{0, Color::Black()}, {0.5f, Color::Red()}, {1, Color::Blue()}}, {{0, 1}, {1, 0}});
    struct Case {
        float time;
        Color color;
    } cases[] = {
        {0.25f, Color(0.5f, 0, 0, 0.75f)},
        {0.75f, Color(0.5f, 0, 0.5f, 0.25f)},
        {-1.0f, Color(0, 0, 0, 1)},  // clamped to [0, 1]
        {2.0f, Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        Color color = gradient.Evaluate(c.time);
        EXPECT_NEAR(color.r, c.color.r, 1e-6f) << c.time;
        EXPECT_NEAR(color.g, c.color.g, 1e-6f) << c.time;
        EXPECT_NEAR(color.b, c.color.b, 1e-6f) << c.time;
        EXPECT_NEAR(color.a, c.color.a, 1e-6f) << c.time;
    }
    // A gradient without keys is opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    // Keys that do not start at 0 hold their first colour before them.
    EXPECT_EQ(Gradient({{0.4f, Color::Green()}, {1, Color::Green()}}, {}).Evaluate(0.1f), Color::Green());
}

TEST(Gradient, ReadsBothFileFormsAndNamesTheFault) {
    // One list mixes a hex string and a number array, so the colour form is chosen per key.
    // Halfway from black to white, with alpha halfway from 0 to 1, puts every channel at 0.5.
    Gradient full = Read<Gradient>(R"({"colorKeys": [[0, "#000000"], [1, [1, 1, 1]]], "alphaKeys": [[0, 0], [1, 1]]})");
    EXPECT_EQ(full.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The short form takes alpha from the colours.
    Gradient shorthand = Read<Gradient>(R"([[0, [0, 0, 1, 1]], [1, [0, 0, 1, 0]]])");
    EXPECT_EQ(shorthand.Evaluate(0.5f), Color(0, 0, 1, 0.5f));

    // The path goes down to [0][1], the colour inside the first key, because the time at [0][0] is
    // valid.
    EXPECT_EQ(ReadError<Gradient>(R"({"colorKeys": [[0, "red"]]})"),
              "Curve.colorKeys[0][1]: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got a string");
    // Gradient times are confined to 0 through 1, unlike curve times, which run to 2 and 3 in the
    // tests above.
    EXPECT_EQ(ReadError<Gradient>(R"({"alphaKeys": [[1.5, 1]]})"), "Curve.alphaKeys[0]: key time must lie between 0 and 1");
    EXPECT_EQ(ReadError<Gradient>(R"([[0.5, "#FF0000"], [0.2, "#00FF00"]])"), "Curve[1]: key times must not decrease");
    EXPECT_EQ(ReadError<Gradient>(R"({"colours": []})"),
              "Curve: unknown key 'colours' in a gradient (expected \"colorKeys\" and \"alphaKeys\")");
}

}  // namespace
}  // namespace engine
