/*
 * Implements stepping, wrapping, easing, damping and rounding for floats. The angle helpers build
 * on one another: Repeat wraps a difference into one turn, DeltaAngle makes it the short signed
 * turn, and MoveTowardsAngle and LerpAngle add that to the starting angle. Their results are
 * therefore not wrapped and can lie outside 0 to 360.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns `target` itself, which may be whole turns away from current + delta. From 350
    // towards 10 by 15, the first step gives 365 and the next lands on 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    // Flooring rather than truncating wraps negatives upwards: -30 with length 360 gives 330. The
    // clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A zero smooth time would divide by zero; the tiny floor makes it snap instead.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // The approximation can overshoot a target it reaches within one step: stop on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The absolute floor is needed at zero: for two zeros the relative tolerance is 0, and the
    // strict comparison would fail.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), 8.0f * FLT_MIN);
}

float Mathf::Round(float value) {
    float floor = std::floor(value);
    float fraction = value - floor;  // exact for every float
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    // An exact half: 2.5 stays at 2, 3.5 goes up to 4, and -2.5 has floor -3, which is odd, so it
    // becomes -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

}  // namespace engine
