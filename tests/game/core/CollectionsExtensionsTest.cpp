/*
 * Checks random picking, shuffling and filling of collections against the engine's shared random
 * generator. The picking and shuffling tests predict a result by reading the generator's state,
 * drawing the same numbers themselves and putting the state back before the call under test. That
 * makes the number and range of draws part of what is tested: an extra draw or a different range
 * inside a helper breaks the prediction. Comparing states before and after shows which calls draw
 * nothing.
 */
#include "game/core/CollectionsExtensions.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <numeric>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Random;

class CollectionsExtensionsTest : public ::testing::Test {
protected:
    // The generator is global and gtest builds a new fixture for each test, so reseeding here
    // keeps results independent of test order.
    CollectionsExtensionsTest() { Random::InitState(7); }

    // The index the shared generator will draw next in [0, count), leaving its state as it was.
    static int NextDraw(int count) {
        // The prediction holds only if the next call draws once with the same bounds, so call this
        // immediately before the pick it predicts.
        Random::State state = Random::GetState();
        int index = Random::Range(0, count);
        Random::SetState(state);
        return index;
    }
};

TEST_F(CollectionsExtensionsTest, RandomElementDrawsAnIndexOverTheWholeCollection) {
    std::vector<std::string> names{"a", "b", "c", "d", "e"};
    std::list<int> list{10, 20, 30, 40};
    int array[] = {1, 2, 3};
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        int index = NextDraw(5);
        const std::string& picked = CollectionsExtensions::RandomElement(names);
        EXPECT_EQ(&picked, &names[static_cast<size_t>(index)]);  // the element itself, not a copy
        seen.insert(picked[0]);

        index = NextDraw(4);
        EXPECT_EQ(CollectionsExtensions::RandomElement(list), *std::next(list.begin(), index));
        index = NextDraw(3);
        EXPECT_EQ(CollectionsExtensions::RandomElement(std::span(array)), array[index]);
    }
    EXPECT_EQ(seen.size(), names.size());
}

TEST_F(CollectionsExtensionsTest, RandomElementLimitedPicksAmongTheFirstOnes) {
    const std::array<int, 6> values{0, 1, 2, 3, 4, 5};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(CollectionsExtensions::RandomElementLimited(values, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(CollectionsExtensionsTest, RandomOtherElementNeverRepeatsThePreviousPick) {
    const std::vector<int> single{42};
    // With one element there is nothing else to pick, so the excluded index is neither used nor
    // updated and no number is drawn.
    int excluded = 5;
    const Random::State before = Random::GetState();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CollectionsExtensions::RandomOtherElement(single, excluded), 42);
    EXPECT_EQ(excluded, 5);
    EXPECT_EQ(Random::GetState(), before);

    const std::array<char, 2> pair{'x', 'y'};
    // -1 matches no index, so the first pick is unrestricted. Each call then stores its own index
    // in excluded, and with two elements the picks must alternate.
    excluded = -1;
    char previous = CollectionsExtensions::RandomOtherElement(pair, excluded);
    for (int i = 0; i < 20; ++i) {
        char next = CollectionsExtensions::RandomOtherElement(pair, excluded);
        EXPECT_NE(next, previous);
        EXPECT_EQ(pair[static_cast<size_t>(excluded)], next);
        previous = next;
    }

    const std::vector<int> clips{0, 1, 2, 3};
    excluded = -1;
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        int last = excluded;
        int picked = CollectionsExtensions::RandomOtherElement(clips, excluded);
        EXPECT_NE(picked, last);
        // Each clip equals its own index, so the picked value can be compared directly with the
        // stored index.
        EXPECT_EQ(picked, excluded);
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), clips.size());
}

TEST_F(CollectionsExtensionsTest, ShuffleSwapsFromTheBackInPlace) {
    std::vector<int> values(8);
    std::iota(values.begin(), values.end(), 0);

    // The same draws, replayed by hand: for n = 8 down to 2, swap [k] with [n - 1].
    std::vector<int> expected = values;
    const Random::State state = Random::GetState();
    // Range excludes its upper bound: n = 8 draws 0 to 7 and swaps with [7], and n = 2 draws 0 or
    // 1 and swaps with [1], seven draws in all.
    for (int n = 8; n > 1; --n) std::swap(expected[static_cast<size_t>(Random::Range(0, n))], expected[static_cast<size_t>(n - 1)]);
    Random::SetState(state);

    std::vector<int>& shuffled = CollectionsExtensions::Shuffle(values);
    EXPECT_EQ(&shuffled, &values);
    EXPECT_EQ(values, expected);
}

TEST_F(CollectionsExtensionsTest, ShuffleOfZeroOrOneElementDrawsNothing) {
    const Random::State before = Random::GetState();
    std::vector<int> empty;
    std::vector<int> one{9};
    CollectionsExtensions::Shuffle(empty);
    CollectionsExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(CollectionsExtensionsTest, FillWithSetsEveryElement) {
    std::vector<int> indexes(23, 7);
    CollectionsExtensions::FillWith(indexes, -1);
    EXPECT_EQ(indexes, std::vector<int>(23, -1));

    std::array<float, 3> array{1, 2, 3};
    // The span is a temporary, but it refers to the array's own storage, so the writes land in
    // array.
    CollectionsExtensions::FillWith(std::span(array), 0.5f);
    EXPECT_EQ(array, (std::array<float, 3>{0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace game
