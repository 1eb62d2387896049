/*
 * Filters sample by sample, deriving three outputs from one pair of stored states, so samples must
 * arrive in order.
 */
#include "app/synth/Filter.h"

#include "app/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Filter::Outputs Filter::Process(double input, double cutoff, double resonance) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops at 19845
    // Hz.
    cutoff = std::clamp(cutoff, 10.0, Oscillator::Rate * 0.45);
    double g = std::tan(std::numbers::pi * cutoff / Oscillator::Rate);
    double k = 1.0 / resonance;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - _s2;
    double v1 = a1 * _s1 + a2 * v3;
    double v2 = _s2 + a2 * _s1 + a3 * v3;
    _s1 = 2.0 * v1 - _s1;
    _s2 = 2.0 * v2 - _s2;
    return {v2, v1, input - k * v1 - v2};
}

}  // namespace synth
