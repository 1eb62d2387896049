/*
 * Builds and finishes a clip in place: mixing adds one signal into another at a time offset, and
 * the other steps reshape the samples already there. Steps that change samples return the signal
 * itself, so they chain. Their order matters, because Normalise scales by the peak it finds at
 * that moment and a later step may move it.
 */
#include "app/synth/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace synth {

Signal::Signal(double seconds) : _samples(static_cast<size_t>(std::lround(seconds * Rate)), 0.0f) {}

Signal& Signal::Mix(const Signal& other, double at, double gain, bool wrap) {
    auto start = static_cast<long>(std::lround(at * Rate));
    const auto size = static_cast<long>(_samples.size());
    for (long i = 0; i < other.Size(); ++i) {
        long target = start + i;
        // The remainder of a negative number is negative, so the size is added before a second
        // remainder: with size 100, target -30 becomes 70.
        if (wrap) target = ((target % size) + size) % size;
        if (target < 0 || target >= size) continue;
        _samples[static_cast<size_t>(target)] += static_cast<float>(other[static_cast<int>(i)] * gain);
    }
    return *this;
}

double Signal::Peak() const {
    double peak = 0;
    for (float s : _samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

Signal& Signal::Saturate(double drive) {
    double norm = std::tanh(drive);
    for (float& s : _samples) s = static_cast<float>(std::tanh(drive * s) / norm);
    return *this;
}

Signal& Signal::Normalise(double peak) {
    double current = Peak();
    // Silence has no peak to divide by and stays as it is.
    if (current <= 0) return *this;
    auto gain = static_cast<float>(peak / current);
    for (float& s : _samples) s *= gain;
    return *this;
}

Signal& Signal::RemoveDc() {
    // One-pole high-pass at about 10 Hz.
    const double r = 1.0 - 2.0 * std::numbers::pi * 10.0 / Rate;
    double previousIn = 0, previousOut = 0;
    for (float& s : _samples) {
        // A constant input gives a zero difference, so the step it caused dies away by the factor
        // r each sample.
        double out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
    return *this;
}

Signal& Signal::Fade(double in, double out) {
    const auto size = static_cast<int>(_samples.size());
    auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    const auto inSamples = static_cast<int>(in * Rate);
    const auto outSamples = static_cast<int>(out * Rate);
    // A zero-length fade never enters its loop, so the ramp never divides by zero.
    for (int i = 0; i < std::min(inSamples, size); ++i) (*this)[i] *= static_cast<float>(ramp(static_cast<double>(i) / inSamples));
    for (int i = 0; i < std::min(outSamples, size); ++i)
        (*this)[size - 1 - i] *= static_cast<float>(ramp(static_cast<double>(i) / outSamples));
    return *this;
}

Signal& Signal::FoldLoop(double length, double overlap) {
    const auto loop = static_cast<size_t>(std::lround(length * Rate));
    // A tail shorter than the overlap shortens the crossfade.
    const auto fold = std::min(static_cast<size_t>(std::lround(overlap * Rate)), _samples.size() - loop);
    for (size_t i = 0; i < fold; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(fold);
        // At x = 0 only the tail sounds, and its first sample is the one that followed the last
        // sample kept, which closes the seam.
        double fadeIn = std::sin(0.5 * std::numbers::pi * x);
        double fadeOut = std::cos(0.5 * std::numbers::pi * x);
        _samples[i] = static_cast<float>(_samples[i] * fadeIn + _samples[loop + i] * fadeOut);
    }
    _samples.resize(loop);
    return *this;
}

Signal& Signal::Centre() {
    if (_samples.empty()) return *this;
    double mean = std::accumulate(_samples.begin(), _samples.end(), 0.0) / static_cast<double>(_samples.size());
    for (float& s : _samples) s = static_cast<float>(s - mean);
    return *this;
}

}  // namespace synth
