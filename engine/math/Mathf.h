#pragma once
// Scalar helpers shared by gameplay and engine code. Angles are in degrees unless a name says
// otherwise; the trigonometric wrappers take and return radians.
#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive normal float: "greater than Epsilon" means "not zero" without
    /// relying on denormals, which some builds flush.
    static constexpr float Epsilon = FLT_MIN;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b as a fraction in [0, 1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Steps current towards target by at most maxDelta, landing exactly on target.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles: takes the short way round and lands on target itself.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Wraps t into [0, length].
    static float Repeat(float t, float length);
    /// Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// The shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Lerp for angles: goes the short way round; t is clamped.
    static float LerpAngle(float a, float b, float t);
    /// Hermite ease between from and to; t is clamped.
    static float SmoothStep(float from, float to, float t);
    /// Critically damped spring towards target. The speed is capped at maxSpeed and the
    /// result never passes target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// Equality within float noise, relative to the larger magnitude.
    static bool Approximately(float a, float b);

    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    /// Rounds halves to the even neighbour, whatever the floating-point rounding mode.
    static float Round(float value);
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    static int RoundToInt(float value) { return static_cast<int>(Round(value)); }

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float value) { return std::log(value); }
};

}  // namespace engine
