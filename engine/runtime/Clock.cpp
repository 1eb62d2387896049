/*
 * Turns each frame's real length into capped, scaled game time and banks it for fixed steps. After
 * a frame begins, TakeFixedSteps says how many steps are due, and BeginFixedStep and EndFixedStep
 * bracket each one so that the time getters answer with fixed time.
 */
#include "engine/runtime/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realDelta) {
    double capped = std::min(realDelta, static_cast<double>(_maximumDeltaTime));
    _unscaledDeltaTime = static_cast<float>(capped);
    _realTime += realDelta;
    double scaled = capped * _timeScale;
    _deltaTime = static_cast<float>(scaled);
    _time += scaled;
    _accumulator += scaled;
    ++_frameCount;
}

void Clock::BeginPausedFrame(double realDelta) {
    _unscaledDeltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(_maximumDeltaTime)));
    _realTime += realDelta;
    _deltaTime = 0;
    ++_frameCount;
}

int Clock::TakeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting into an uneven step count.
    int steps = static_cast<int>((_accumulator + 1e-9) / _fixedDeltaTime);
    // At 1/500 s steps, a 1/60 s frame takes 8 and keeps about 0.0007 s banked.
    _accumulator -= steps * _fixedDeltaTime;
    if (_accumulator < 0) _accumulator = 0;
    return steps;
}

void Clock::BeginFixedStep() {
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
}

void Clock::EndFixedStep() { _inFixedStep = false; }

void Clock::SetGameTime(double time) {
    _time = time;
    _fixedTime = time;
}

}  // namespace engine
