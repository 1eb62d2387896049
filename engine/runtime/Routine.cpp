#include "engine/runtime/Routine.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Routine::Resume() {
    _handle.resume();
    if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
}

double detail::CurrentGameTime() { return Engine::Current().GetClock().GameTime(); }
double detail::CurrentRealTime() { return Engine::Current().GetClock().RealTime(); }

}  // namespace engine
