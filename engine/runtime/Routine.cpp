#include "engine/runtime/Routine.h"

#include "engine/runtime/Engine.h"

#include <new>
#include <vector>

namespace engine {
namespace {

struct FreeFrames {
    std::size_t size;
    std::vector<void*> frames;
};

// Main-thread only, like the routines. Never destroyed: a routine may end after static
// destruction has begun, and the kept frames stay reachable to the leak checker.
std::vector<FreeFrames>& Spare() {
    static auto* spare = new std::vector<FreeFrames>;
    return *spare;
}

std::vector<void*>& FramesOf(std::size_t size) {
    for (FreeFrames& kind : Spare())
        if (kind.size == size) return kind.frames;
    return Spare().emplace_back(FreeFrames{size, {}}).frames;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::vector<void*>& frames = FramesOf(size);
    if (frames.empty()) return ::operator new(size);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) { FramesOf(size).push_back(frame); }

void Routine::Resume() {
    _handle.resume();
    if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
}

double detail::CurrentGameTime() { return Engine::Current().GetClock().GameTime(); }
double detail::CurrentRealTime() { return Engine::Current().GetClock().RealTime(); }

}  // namespace engine
