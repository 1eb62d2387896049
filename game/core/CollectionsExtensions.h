#pragma once
// Random picks, shuffling and filling over any sized range: vectors, arrays, spans, lists.
// Every draw is the shared generator's integer in [a, b). Picks from an empty range, or a limit
// outside 1..size, are programming errors.
#include "engine/math/Random.h"

#include <cassert>
#include <iterator>
#include <ranges>

namespace game {

class CollectionsExtensions {
public:
    /// A uniformly random element (a reference into `items`).
    template <std::ranges::sized_range R>
        requires std::ranges::borrowed_range<R>
    static decltype(auto) RandomElement(R&& items) {
        return At(items, engine::Random::Range(0, Count(items)));
    }

    /// A uniformly random one of the first `maxElement` elements.
    template <std::ranges::sized_range R>
        requires std::ranges::borrowed_range<R>
    static decltype(auto) RandomElementLimited(R&& items, int maxElement) {
        assert(maxElement >= 1 && maxElement <= Count(items));
        return At(items, engine::Random::Range(0, maxElement));
    }

    /// A random element at an index other than `excludedIndex`, which then becomes the drawn
    /// index; a one-element range returns its element and leaves `excludedIndex` alone. An index
    /// outside the range (e.g. -1) excludes nothing.
    template <std::ranges::sized_range R>
        requires std::ranges::borrowed_range<R>
    static decltype(auto) RandomOtherElement(R&& items, int& excludedIndex) {
        const int count = Count(items);
        if (count == 1) return At(items, 0);
        int index;
        do {
            index = engine::Random::Range(0, count);
        } while (index == excludedIndex);
        excludedIndex = index;
        return At(items, index);
    }

    /// Fisher-Yates from the back, in place; returns `items`.
    template <std::ranges::random_access_range R>
    static R& Shuffle(R& items) {
        auto first = std::ranges::begin(items);
        int n = Count(items);
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
        return items;
    }

    /// Sets every element to `value`.
    template <std::ranges::range R, typename T>
        requires std::ranges::borrowed_range<R>
    static void FillWith(R&& items, const T& value) {
        for (auto it = std::ranges::begin(items); it != std::ranges::end(items); ++it) *it = value;
    }

private:
    template <typename R> static int Count(R& items) { return static_cast<int>(std::ranges::size(items)); }

    template <typename R> static decltype(auto) At(R& items, int index) {
        assert(index >= 0 && index < Count(items));
        return *std::ranges::next(std::ranges::begin(items), index);
    }
};

}  // namespace game
