#pragma once
// Counts the program's heap allocations, so benchmarks can report allocations per iteration.
// Include it in exactly one source file of a benchmark program: it replaces the global
// allocation functions. Benchmarks are single-threaded, but Google Benchmark's own threads may
// allocate too, hence the atomic counter.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<long> allocations{0};

inline void* CountedAllocate(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

// Kept out of line so the compiler does not pair the frees with the new expressions it sees.
[[gnu::noinline]] inline void Release(void* memory) noexcept { std::free(memory); }

}  // namespace bench_support

void* operator new(std::size_t size) { return bench_support::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench_support::CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++bench_support::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++bench_support::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return bench_support::CountedAllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return bench_support::CountedAllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { bench_support::Release(memory); }
void operator delete[](void* memory) noexcept { bench_support::Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { bench_support::Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { bench_support::Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { bench_support::Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { bench_support::Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { bench_support::Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { bench_support::Release(memory); }
