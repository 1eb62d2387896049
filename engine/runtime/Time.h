#pragma once
// Game code reads the running engine's clock through Time.
namespace engine {

class Time {
public:
    /// Game time in seconds since the start (during a physics step: that step's time).
    static float GameTime();
    static double GameTimeAsDouble();
    /// Length of this frame in game time (during a physics step: the fixed step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    /// Real seconds since the start, unaffected by the time scale.
    static float RealtimeSinceStartup();
    /// Game time since the active level scene was loaded.
    static float TimeSinceLevelLoad();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
};

}  // namespace engine
