#pragma once
// The building blocks the recipes share: tones with pitch and level curves, filtered noise,
// plucked strings, struck metal, envelopes.
#include "app/synth/Rng.h"
#include "app/synth/Signal.h"

#include <functional>
#include <initializer_list>

namespace synth {

class Voices {
public:
    using Curve = std::function<double(double t)>;
    enum class Wave { Sine, Triangle, Saw, Square };
    enum class Band { Low, Band, High };

    /// Rises linearly over `attack`, then decays exponentially with time constant `decay`.
    static double Envelope(double t, double attack, double decay);
    /// Exponential glide from `from` to `to` Hz with time constant `time`.
    static Curve Glide(double from, double to, double time);

    static Signal Tone(double seconds, Wave wave, const Curve& frequency, const Curve& level);
    /// White noise through a state-variable filter whose cutoff may move.
    static Signal Noise(double seconds, Rng& rng, Band band, const Curve& cutoff, double resonance, const Curve& level);
    /// A plucked string (Karplus-Strong): `damping` near 1 rings long.
    static Signal Pluck(double seconds, double frequency, double damping, double brightness, Rng& rng);
    /// Struck metal: inharmonic partials of `base` Hz, each with its ratio, level and decay.
    struct Partial {
        double ratio, level, decay;
    };
    static Signal Metal(double seconds, double base, std::initializer_list<Partial> partials);
    /// A short arrow flying past: the "fft" of air over a shaft, `pitch` around 1.
    static Signal Arrow(Rng& rng, double pitch);

private:
    static Signal& Finish(Signal& signal);
};

}  // namespace synth
