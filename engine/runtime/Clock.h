#pragma once
// The engine's clock: game time (scaled), real time, frame and fixed-step lengths.
#include <cstdint>

namespace engine {

class Clock {
public:
    /// Starts a frame that lasted `realDelta` seconds of real time (capped at MaximumDeltaTime).
    void BeginFrame(double realDelta);
    /// A frame of the paused game: real time passes, game time stands still.
    void BeginPausedFrame(double realDelta);
    void BeginFixedStep();
    void EndFixedStep();
    /// How many fixed steps the time accumulated so far needs now (consumes them).
    int TakeFixedSteps();

    double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
    double RealTime() const { return _realTime; }
    float DeltaTime() const { return _inFixedStep ? static_cast<float>(_fixedDeltaTime) : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return static_cast<float>(_fixedDeltaTime); }
    /// Kept in double precision: a float 1/500 is a little longer than 1/500 s, and a second of
    /// frames would then hold only 499 steps.
    void SetFixedDeltaTime(double step) { _fixedDeltaTime = step; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
    double TimeSinceLevelLoad() const { return GameTime() - _levelLoadTime; }
    void MarkLevelLoaded() { _levelLoadTime = _time; }
    int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    /// Moves game time to `time` at once (tests that need a given moment use it).
    void SetGameTime(double time);

private:
    double _time = 0;
    double _fixedTime = 0;
    double _realTime = 0;
    double _levelLoadTime = 0;
    double _accumulator = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _fixedDeltaTime = 1.0 / 500.0;
    float _timeScale = 1;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
