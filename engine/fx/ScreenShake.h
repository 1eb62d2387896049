#pragma once
// A picture's shake: an offset in the picture's plane that jolts back and forth along both axes
// and dies away over its seconds (as the square of the time left). It draws no random numbers:
// the same shakes at the same moments give the same offsets. A new shake weaker than what is
// left of the current one is taken in by it; a stronger one starts afresh.
#include "engine/math/Vector2.h"

namespace engine {

class ScreenShake {
public:
    /// `strength`: the largest offset, in world units; `seconds`: how long it lasts.
    void Start(float strength, float seconds);
    void Advance(float deltaTime);
    /// Right (x) and up (y) in the picture, world units.
    Vector2 Offset() const;
    /// How far the offset may reach now.
    float Amplitude() const;
    bool IsShaking() const { return Amplitude() > 0; }

private:
    float _strength = 0;
    float _seconds = 0;
    float _elapsed = 0;
};

}  // namespace engine
