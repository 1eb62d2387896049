// Routine frames come from blocks laid out at start, by size class, and from the heap when a
// class has run dry or the frame is too large; every frame goes back where it came from.
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineFramePool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RoutineFramePoolTest, FramesComeFromTheirClassThenFromTheHeapAndGoBackWhereTheyCameFrom) {
    RoutineFramePool pool(2);
    constexpr size_t size = 300;  // the 512-byte class
    std::vector<void*> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(pool.Take(size));
        std::memset(frames.back(), 0xAB, size);  // the whole frame is usable
    }
    EXPECT_EQ(std::set<void*>(frames.begin(), frames.end()).size(), 3u);
    EXPECT_EQ(pool.FreeBlocks(size), 0u);
    EXPECT_EQ(pool.HeapFrames(), 1u) << "the third, once the class ran dry";
    EXPECT_EQ(pool.FreeBlocks(RoutineFramePool::SmallestBlock), 2u) << "other classes untouched";

    for (void* frame : frames) pool.Give(frame, size);
    EXPECT_EQ(pool.FreeBlocks(size), 2u);
    EXPECT_EQ(pool.HeapFrames(), 0u);
    // The last block given back is the first taken again.
    void* again = pool.Take(size);
    EXPECT_EQ(again, frames[1]);
    pool.Give(again, size);
}

TEST(RoutineFramePoolTest, SizesFallIntoTheSmallestClassThatHoldsThemAndLargerOnesGoToTheHeap) {
    RoutineFramePool pool(1);
    struct Case {
        size_t size;
        size_t sameClassAs;  // a size of the class it must take from (0: the heap)
    };
    for (const Case& c : std::array<Case, 5>{{{1, 256}, {256, 200}, {257, 512}, {4096, 3000}, {4097, 0}}}) {
        void* frame = pool.Take(c.size);
        std::memset(frame, 0, c.size);
        if (c.sameClassAs) {
            EXPECT_EQ(pool.FreeBlocks(c.sameClassAs), 0u) << c.size;
        }
        EXPECT_EQ(pool.HeapFrames(), c.sameClassAs ? 0u : 1u) << c.size;
        pool.Give(frame, c.size);
        EXPECT_EQ(pool.HeapFrames(), 0u) << c.size;
    }
}

Routine Count(int* steps) {
    ++*steps;
    co_await NextFrame{};
    ++*steps;
}

TEST(RoutineFramePoolTest, MoreRoutinesAtOnceThanThePoolHoldsRunAndFreeTheirFrames) {
    RoutineFramePool& pool = RoutineFramePool::Shared();
    const size_t heapBefore = pool.HeapFrames();
    int steps = 0;
    {
        std::vector<Routine> routines;
        for (int i = 0; i < 100; ++i) routines.push_back(Count(&steps));
        EXPECT_GT(pool.HeapFrames(), heapBefore) << "the class ran dry: the rest came from the heap";
        for (Routine& routine : routines) routine.Resume();
        for (Routine& routine : routines) routine.Resume();
        for (const Routine& routine : routines) EXPECT_TRUE(routine.Done());
    }
    EXPECT_EQ(steps, 200);
    EXPECT_EQ(pool.HeapFrames(), heapBefore);
}

}  // namespace
}  // namespace engine
