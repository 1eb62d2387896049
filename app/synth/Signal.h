#pragma once
// A mono sound being built: samples at 44100 Hz and the finishing steps every clip goes through
// (DC removal, normalising, click-free fades, seamless loop folding).
#include <cstddef>
#include <vector>

namespace synth {

class Signal {
public:
    static constexpr int Rate = 44100;

    explicit Signal(double seconds);

    int Size() const { return static_cast<int>(_samples.size()); }
    double Seconds() const { return static_cast<double>(_samples.size()) / Rate; }
    float& operator[](int i) { return _samples[static_cast<size_t>(i)]; }
    float operator[](int i) const { return _samples[static_cast<size_t>(i)]; }
    const std::vector<float>& Samples() const { return _samples; }

    /// Adds generator(t) to every sample, t in seconds; generators keep their own state, so
    /// they run in order from the first sample.
    template <typename Generator> Signal& Add(Generator generator) {
        for (size_t i = 0; i < _samples.size(); ++i)
            _samples[i] += static_cast<float>(generator(static_cast<double>(i) / Rate));
        return *this;
    }
    /// Adds `other` from `at` seconds on, times `gain`. What runs past the end is cut, or with
    /// `wrap` continues from the start (events of a loop).
    Signal& Mix(const Signal& other, double at, double gain = 1.0, bool wrap = false);

    double Peak() const;
    /// Soft saturation: loud parts round off instead of clipping.
    Signal& Saturate(double drive);
    /// Scales to the given peak (0..1).
    Signal& Normalise(double peak);
    /// A high-pass well below hearing, so no clip carries an offset.
    Signal& RemoveDc();
    /// Raised-cosine fades at both ends, so a clip never starts or stops with a click.
    Signal& Fade(double in, double out);
    /// Folds what lies beyond `length` seconds back over the start with an equal-power crossfade
    /// of `overlap` seconds and cuts it there: the last sample then runs into the first.
    Signal& FoldLoop(double length, double overlap);
    /// Subtracts the mean (for loops, where a filter would break the seam).
    Signal& Centre();

private:
    std::vector<float> _samples;
};

}  // namespace synth
