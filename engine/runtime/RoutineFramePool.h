#pragma once
// Blocks for routines' coroutine frames (which C++ takes from operator new), so that starting a
// routine during play allocates nothing. Frames are rounded up to a size class and taken from
// blocks laid out when the pool is made; when a class runs dry, or a frame is larger than the
// largest class, the frame comes from the heap and goes back to it. Main thread only, like the
// routines.
#include <array>
#include <cstddef>
#include <memory>

namespace engine {

class RoutineFramePool {
public:
    static constexpr size_t SmallestBlock = 256;
    static constexpr size_t Classes = 5;  // 256, 512, 1024, 2048 and 4096 bytes

    /// `blocksPerClass` blocks of every class, laid out at once.
    explicit RoutineFramePool(size_t blocksPerClass);
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    /// The routines' pool. Never destroyed: a routine may end during static destruction.
    static RoutineFramePool& Shared();

    void* Take(size_t size);
    /// `size` is the size the frame was taken with.
    void Give(void* frame, size_t size);

    /// Blocks of the class of `size` not taken (0 for frames the heap serves).
    size_t FreeBlocks(size_t size) const;
    /// Frames the heap holds at present because their class had run dry or was too small.
    size_t HeapFrames() const { return _heapFrames; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        std::unique_ptr<std::byte[]> blocks;
        FreeBlock* free = nullptr;
        size_t freeCount = 0;
    };

    /// The class of frames of `size`, or Classes when none holds it.
    static size_t ClassOf(size_t size);
    static size_t BlockSize(size_t index) { return SmallestBlock << index; }
    bool Owns(const SizeClass& sizeClass, size_t index, const void* frame) const;

    size_t _blocksPerClass;
    std::array<SizeClass, Classes> _classes;
    size_t _heapFrames = 0;
};

}  // namespace engine
