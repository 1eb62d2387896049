#pragma once
// A phase accumulator: each call advances by one sample at the given frequency, so frequency
// sweeps stay continuous.
#include <cmath>
#include <numbers>

namespace synth {

class Oscillator {
public:
    static constexpr double Rate = 44100.0;

    explicit Oscillator(double phase = 0.0) : _phase(phase) {}

    double Sine(double frequency) { return std::sin(2.0 * std::numbers::pi * Advance(frequency)); }
    double Triangle(double frequency) {
        double p = Advance(frequency);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    double Saw(double frequency) { return 2.0 * Advance(frequency) - 1.0; }
    double Square(double frequency, double width = 0.5) { return Advance(frequency) < width ? 1.0 : -1.0; }

private:
    // Returns the phase (0..1) of this sample, then moves on.
    double Advance(double frequency) {
        double phase = _phase;
        _phase += frequency / Rate;
        _phase -= std::floor(_phase);
        return phase;
    }

    double _phase;
};

}  // namespace synth
