/*
 * Serves coroutine frames from per-class free lists threaded through blocks that the constructor
 * lays out. Take pops a block of the fitting class or falls back to the heap, and Give uses the
 * frame's address to tell which of the two it came from.
 */
#include "engine/runtime/RoutineFramePool.h"

#include <bit>
#include <cstdint>
#include <new>

namespace engine {
namespace {
// Routines in flight at once, per size class: a level's tunnels and loaders use a few.
constexpr size_t SharedBlocksPerClass = 32;
}  // namespace

RoutineFramePool::RoutineFramePool(size_t blocksPerClass) : _blocksPerClass(blocksPerClass) {
    for (size_t index = 0; index < Classes; ++index) {
        SizeClass& sizeClass = _classes[index];
        const size_t blockSize = BlockSize(index);
        // operator new[] of bytes is aligned for any frame (__STDCPP_DEFAULT_NEW_ALIGNMENT__),
        // and every block size is a multiple of it.
        sizeClass.blocks = std::make_unique<std::byte[]>(blockSize * blocksPerClass);
        // Pushed from last to first, so the list starts at the lowest block. Each link lives in
        // the free block's own first bytes.
        for (size_t block = blocksPerClass; block-- > 0;) {
            auto* free = ::new (sizeClass.blocks.get() + block * blockSize) FreeBlock{sizeClass.free};
            sizeClass.free = free;
        }
        sizeClass.freeCount = blocksPerClass;
    }
}

RoutineFramePool& RoutineFramePool::Shared() {
    static auto* pool = new RoutineFramePool(SharedBlocksPerClass);
    return *pool;
}

// Sizes 257 to 512 give (size - 1) / 256 = 1, bit width 1, class 1; 513 gives 2 and class 2. 4097
// gives 16 and class 5, which equals Classes: no class holds it.
size_t RoutineFramePool::ClassOf(size_t size) {
    if (size <= SmallestBlock) return 0;
    return static_cast<size_t>(std::bit_width((size - 1) / SmallestBlock));
}

bool RoutineFramePool::Owns(const SizeClass& sizeClass, size_t index, const void* frame) const {
    const auto begin = reinterpret_cast<uintptr_t>(sizeClass.blocks.get());
    const auto at = reinterpret_cast<uintptr_t>(frame);
    return at >= begin && at < begin + BlockSize(index) * _blocksPerClass;
}

void* RoutineFramePool::Take(size_t size) {
    const size_t index = ClassOf(size);
    if (index < Classes && _classes[index].free) {
        SizeClass& sizeClass = _classes[index];
        FreeBlock* block = sizeClass.free;
        sizeClass.free = block->next;
        --sizeClass.freeCount;
        return block;
    }
    ++_heapFrames;
    return ::operator new(size);
}

void RoutineFramePool::Give(void* frame, size_t size) {
    const size_t index = ClassOf(size);
    // The size alone doesn't settle it: a 300-byte frame came from the heap if class 1 was dry
    // when it was taken.
    if (index < Classes && Owns(_classes[index], index, frame)) {
        SizeClass& sizeClass = _classes[index];
        sizeClass.free = ::new (frame) FreeBlock{sizeClass.free};
        ++sizeClass.freeCount;
        return;
    }
    --_heapFrames;
    ::operator delete(frame);
}

size_t RoutineFramePool::FreeBlocks(size_t size) const {
    const size_t index = ClassOf(size);
    return index < Classes ? _classes[index].freeCount : 0;
}

}  // namespace engine
