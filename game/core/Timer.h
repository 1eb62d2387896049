#pragma once
// A countdown with an optional callback, driven by its owner's per-frame update. Owned by the
// component that creates it; an owner may clear IsActive to stop a countdown silently.
#include <functional>
#include <limits>

namespace game {

class Timer {
public:
    explicit Timer(float time);
    Timer(float time, std::function<void()> callback);

    /// Runs the countdown from its full length, also when it is already running.
    void Start();
    /// The same as Start.
    void Reset();
    /// Counts `deltaTime` off a running countdown; when it reaches zero the callback runs, then
    /// the timer stops (so a Start from inside the callback does not survive).
    void UpdateTimer(float deltaTime);

    bool IsActive = false;
    /// Positive infinity whenever the countdown is not running.
    float TimeLeft = std::numeric_limits<float>::infinity();
    /// Set when a countdown has run out, until the next start.
    bool TimeUp = false;

private:
    float _timerTime;
    std::function<void()> _callback;
};

}  // namespace game
