/*
 * Ties a routine's coroutine frame to the frame pool and the awaitables' clock readings to the
 * running engine, and hands on what a routine threw.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/RoutineFramePool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Shared().Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) { RoutineFramePool::Shared().Give(frame, size); }

void Routine::Resume() {
    _handle.resume();
    // The exchange empties the promise's error before throwing, so one exception is reported once.
    if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
}

double detail::CurrentGameTime() { return Engine::Current().GetClock().GameTime(); }
double detail::CurrentRealTime() { return Engine::Current().GetClock().RealTime(); }

}  // namespace engine
