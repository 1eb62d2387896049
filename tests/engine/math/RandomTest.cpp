/*
 * Pins down what the random generator promises: repeatable sequences per seed, state that can be
 * saved, bounds, and a cosmetic stream apart from the game's. The game stream is static state
 * shared by the tests, so each test calls InitState before its first draw. Sequences are compared
 * through Draws, which mixes integer, float and vector draws into one list.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Each round adds three floats, so Draws(200) returns 600 values. Integers up to 1000 in size
// convert to float exactly, so comparing lists loses nothing.
std::vector<float> Draws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        values.push_back(Random::Value());
        values.push_back(Random::OnUnitSphere().x);
    }
    return values;
}

TEST(Random, SameSeedSameSequenceEverywhere) {
    Random::InitState(42);
    // Pinned values: a change of algorithm or seeding would break saved replays.
    const int expected[] = {66, 12, 11, 81, 7, 2, 1, 25};
    for (int value : expected) EXPECT_EQ(Random::Range(0, 100), value);
    Random::InitState(42);
    EXPECT_FLOAT_EQ(Random::Value(), 0.66061574f);

    Random::InitState(1234);
    std::vector<float> first = Draws(200);
    Random::InitState(1234);
    EXPECT_EQ(Draws(200), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(200), first);
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(9);
    // Moves the state away from the fresh seed, so that restoring it differs from merely seeding
    // again.
    Draws(10);
    Random::State saved = Random::GetState();
    std::vector<float> after = Draws(50);
    Random::SetState(saved);
    EXPECT_EQ(Random::GetState(), saved);
    EXPECT_EQ(Draws(50), after);
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::InitState(3);
    int counts[4] = {};
    for (int i = 0; i < 8000; ++i) {
        int value = Random::Range(0, 4);
        // The bounds are asserted before value is used as an index; a failed ASSERT leaves the
        // test and so prevents a write outside counts.
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        ++counts[value];
    }
    // 8000 draws over four values give 2000 each. The standard deviation is about 39, so 200
    // allows roughly five.
    for (int count : counts) EXPECT_NEAR(count, 2000, 200);

    for (int i = 0; i < 1000; ++i) {
        int value = Random::Range(-2, 1);
        ASSERT_TRUE(value >= -2 && value < 1) << value;
        // The span from INT_MIN to INT_MAX is 2^32 - 1, which an int cannot hold. No int lies
        // below INT_MIN, so checking the upper bound is enough.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(Random::Range(5, 6), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatsAndGeometryStayInBounds) {
    Random::InitState(11);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        float value = Random::Value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        sum += value;
        float ranged = Random::Range(2.0f, 3.0f);
        ASSERT_TRUE(ranged >= 2.0f && ranged <= 3.0f) << ranged;
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The mean of 5000 uniform values has a standard deviation near 0.004, so 0.02 allows about
    // five.
    EXPECT_NEAR(sum / 5000, 0.5, 0.02);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);

    // Rotations spread over the whole sphere: forward ends up in both halves of every axis.
    int positive[3] = {}, total = 3000;
    for (int i = 0; i < total; ++i) {
        Vector3 forward = Random::Rotation() * Vector3::Forward();
        for (int axis = 0; axis < 3; ++axis) positive[axis] += forward[axis] > 0 ? 1 : 0;
    }
    for (int count : positive) EXPECT_NEAR(count, total / 2, 150);
}

// Effects draw as many numbers as their detail level asks; the game's sequence must not notice.
TEST(Random, TheCosmeticStreamLeavesTheGameSequenceUntouched) {
    Random::InitState(5);
    std::vector<float> plain = Draws(30);

    Random::InitState(5);
    Random::InitCosmeticState(5);
    std::vector<float> interleaved;
    for (int i = 0; i < 30; ++i) {
        // The number of cosmetic draws cycles through 0, 1, 2, 3, so the game draws follow uneven
        // amounts of cosmetic use.
        for (int j = 0; j < i % 4; ++j) Random::Cosmetic().OnUnitSphere();
        std::vector<float> one = Draws(1);
        interleaved.insert(interleaved.end(), one.begin(), one.end());
    }
    EXPECT_EQ(interleaved, plain);

    Random::InitState(5);
    Random::InitCosmeticState(5);
    EXPECT_NE(Random::Cosmetic().Value(), Random::Value()) << "the same seed gives the two streams different sequences";
    Random::InitCosmeticState(5);
    float first = Random::Cosmetic().Value();
    Random::InitCosmeticState(5);
    EXPECT_EQ(Random::Cosmetic().Value(), first) << "a run's seed repeats its effects";
}

}  // namespace
}  // namespace engine
