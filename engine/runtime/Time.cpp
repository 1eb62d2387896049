/*
 * Every call looks up the current engine's clock afresh, so no state is kept here and a change of
 * engine takes effect at once.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

static Clock& CurrentClock() { return Engine::Current().GetClock(); }

// Narrowing to float costs precision as time grows: from 16384 seconds on, neighbouring floats are
// about 2 ms apart, which the double version avoids.
float Time::GameTime() { return static_cast<float>(CurrentClock().GameTime()); }
double Time::GameTimeAsDouble() { return CurrentClock().GameTime(); }
float Time::DeltaTime() { return CurrentClock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return CurrentClock().UnscaledDeltaTime(); }
float Time::FixedDeltaTime() { return CurrentClock().FixedDeltaTime(); }
float Time::RealtimeSinceStartup() { return static_cast<float>(CurrentClock().RealTime()); }
float Time::TimeSinceLevelLoad() { return static_cast<float>(CurrentClock().TimeSinceLevelLoad()); }
float Time::TimeScale() { return CurrentClock().TimeScale(); }
void Time::SetTimeScale(float scale) { CurrentClock().SetTimeScale(scale); }
long Time::FrameCount() { return static_cast<long>(CurrentClock().FrameCount()); }

}  // namespace engine
