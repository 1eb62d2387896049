#include "engine/fx/ScreenShake.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {
// Two unrelated rates, so the offset wanders round instead of swinging on one line.
constexpr float RateX = 2 * Mathf::PI * 17;
constexpr float RateY = 2 * Mathf::PI * 13;
}  // namespace

void ScreenShake::Start(float strength, float seconds) {
    if (strength <= 0 || seconds <= 0 || strength < Amplitude()) return;
    _strength = strength;
    _seconds = seconds;
    _elapsed = 0;
}

void ScreenShake::Advance(float deltaTime) {
    if (_elapsed < _seconds) _elapsed += deltaTime;
}

float ScreenShake::Amplitude() const {
    if (_seconds <= 0 || _elapsed >= _seconds) return 0;
    float left = 1 - _elapsed / _seconds;
    return _strength * left * left;
}

Vector2 ScreenShake::Offset() const {
    float amplitude = Amplitude();
    if (amplitude <= 0) return Vector2::Zero();
    // Starts at full swing on x, so the first frame of a blast already jolts.
    return {amplitude * std::cos(RateX * _elapsed), amplitude * std::sin(RateY * _elapsed + 0.9f)};
}

}  // namespace engine
