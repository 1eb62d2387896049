#pragma once
// A state-variable filter (topology-preserving form): low-, band- and high-pass outputs from
// one state, stable while the cutoff sweeps every sample.
namespace synth {

class Filter {
public:
    struct Outputs {
        double low, band, high;
    };

    /// Filters one sample; `resonance` is the quality factor (0.5 gentle, 10 ringing).
    Outputs Process(double input, double cutoff, double resonance);
    double Low(double input, double cutoff, double resonance = 0.707) { return Process(input, cutoff, resonance).low; }
    double Band(double input, double cutoff, double resonance = 1.0) { return Process(input, cutoff, resonance).band; }
    double High(double input, double cutoff, double resonance = 0.707) { return Process(input, cutoff, resonance).high; }

private:
    double _s1 = 0, _s2 = 0;
};

}  // namespace synth
