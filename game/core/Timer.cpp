/*
 * Counts down by the time its owner passes in; calls while stopped change nothing.
 */
#include "game/core/Timer.h"

namespace game {

Timer::Timer(float time) : _timerTime(time) {}

Timer::Timer(float time, std::function<void()> callback) : _timerTime(time), _callback(std::move(callback)) {}

void Timer::Start() {
    IsActive = true;
    TimeUp = false;
    TimeLeft = _timerTime;
}

void Timer::Reset() { Start(); }

void Timer::UpdateTimer(float deltaTime) {
    if (!IsActive) return;
    TimeLeft -= deltaTime;
    if (TimeLeft > 0) return;
    // During the callback IsActive is still true and TimeUp still false.
    if (_callback) _callback();
    IsActive = false;
    TimeLeft = std::numeric_limits<float>::infinity();
    TimeUp = true;
}

}  // namespace game
