#include "app/synth/AmbienceRecipes.h"

#include "app/synth/Filter.h"
#include "app/synth/Oscillator.h"
#include "app/synth/Rng.h"
#include "app/synth/Voices.h"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double Loop = AmbienceRecipes::LoopSeconds;
constexpr double Overlap = 0.8;   // the crossfade of noise beds at the seam
constexpr double PreRoll = 0.5;   // filters settle before the bed starts

// A modulation that repeats `cycles` times per loop, in 0..1.
double Cycle(double t, int cycles, double phase = 0.0) {
    return 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (cycles * t / Loop + phase));
}

// A noise bed of the loop's length, folded so it loops; `shape` filters one sample at time t.
template <typename Shape> Signal Bed(Rng& rng, Shape shape) {
    Signal bed(PreRoll + Loop + Overlap);
    bed.Add([&](double t) { return shape(rng.Noise(), t - PreRoll); });
    Signal folded(Loop + Overlap);
    folded.Mix(bed, -PreRoll);
    return folded.FoldLoop(Loop, Overlap);
}

// A tone whose frequency repeats a whole number of cycles per loop, so it meets itself at the seam.
double LoopFrequency(double hz) { return std::round(hz * Loop) / Loop; }

Signal Calm() {
    Rng rng(Rng::SeedOf("ambience_loop", 1));
    Filter low, band, dark;
    Signal s = Bed(rng, [&](double noise, double t) {
        // Wind: a dark rush with slow gusts.
        double gust = 0.35 + 0.4 * Cycle(t, 2) + 0.25 * Cycle(t, 5, 0.3);
        double whistle = dark.Low(band.Band(noise, 900 + 500 * Cycle(t, 3), 0.6), 1600, 0.7);
        return (low.Low(noise, 380, 0.7) * 0.8 + whistle * 0.3) * gust;
    });

    // A soft A-minor chord, breathing in and out.
    const double chord[] = {110.0, 164.8, 220.0, 261.6, 329.6};
    Signal pad(Loop);
    for (int i = 0; i < 5; ++i) {
        Oscillator tone, shimmer;
        double f = LoopFrequency(chord[i]);
        pad.Add([&, f, i](double t) {
            double breath = 0.55 + 0.45 * Cycle(t, 1 + i % 3, 0.2 * i);
            return (tone.Sine(f) + 0.2 * shimmer.Triangle(2 * f)) * breath;
        });
    }
    s.Mix(pad, 0.0, 0.045);

    // Birds far off: short rising chirps in twos and threes.
    for (int call = 0; call < 7; ++call) {
        double at = rng.Range(0.0, Loop);
        double pitch = rng.Range(2600, 3600);
        int syllables = 2 + static_cast<int>(rng.Unit() * 2);
        for (int k = 0; k < syllables; ++k) {
            Signal chirp = Voices::Tone(0.07, Voices::Wave::Sine, [=](double t) { return pitch * (1 + 3.0 * t); },
                                        [](double t) { return std::sin(std::numbers::pi * t / 0.07); });
            s.Mix(chirp, at + 0.1 * k, 0.05, true);
        }
    }
    return s;
}

Signal Battle() {
    Rng rng(Rng::SeedOf("battle_ambience_loop", 1));
    Filter crowdBand, crowdLow;
    Signal s = Bed(rng, [&](double noise, double t) {
        // Many voices far away: a swelling murmur.
        double swell = 0.45 + 0.3 * Cycle(t, 3) + 0.25 * Cycle(t, 7, 0.4);
        return crowdLow.Low(crowdBand.Band(noise, 420 + 120 * Cycle(t, 4), 0.8), 1100, 0.7) * swell;
    });

    // War drums: 96 beats a minute, sixteen to the loop, a low and a high drum.
    const double beat = Loop / 16.0;
    const char pattern[] = "L.LHL.L.L.LHL.H.";
    for (int b = 0; b < 16; ++b) {
        char hit = pattern[b];
        if (hit == '.') continue;
        double pitch = hit == 'L' ? 62.0 : 92.0;
        Signal drum = Voices::Tone(0.5, Voices::Wave::Sine, Voices::Glide(pitch * 1.8, pitch, 0.03),
                                   [](double t) { return Voices::Envelope(t, 0.002, 0.16); });
        drum.Mix(Voices::Noise(0.05, rng, Voices::Band::Low, [](double) { return 900.0; }, 0.7,
                               [](double t) { return Voices::Envelope(t, 0.001, 0.01); }),
                 0.0, 0.6);
        s.Mix(drum, b * beat, hit == 'L' ? 0.5 : 0.3, true);
    }

    // Blades and shields clashing, and shouts, here and there.
    for (int i = 0; i < 9; ++i) {
        double at = rng.Range(0.0, Loop);
        double base = rng.Range(500, 900);
        double gain = rng.Range(0.04, 0.1);
        Signal clash = Voices::Metal(0.4, base, {{1.0, 0.5, 0.12}, {2.76, 0.4, 0.07}, {5.4, 0.3, 0.04}});
        s.Mix(clash, at, gain, true);
    }
    for (int i = 0; i < 6; ++i) {
        double at = rng.Range(0.0, Loop);
        double pitch = rng.Range(170, 260);
        double length = rng.Range(0.3, 0.6);
        Filter mouth;
        Signal shout = Voices::Tone(length, Voices::Wave::Saw, [=](double t) { return pitch * (1 + 0.15 * t / length); },
                                    [=](double t) { return std::sin(std::numbers::pi * t / length); });
        Signal voiced(length);
        voiced.Add([&, i = 0](double) mutable { return mouth.Band(shout[i++], 750, 3.0); });
        s.Mix(voiced, at, 0.12, true);
    }
    return s;
}

}  // namespace

std::optional<Signal> AmbienceRecipes::Render(std::string_view name) {
    std::optional<Signal> loop;
    if (name == "ambience_loop") loop = Calm();
    else if (name == "battle_ambience_loop") loop = Battle();
    else return std::nullopt;
    // No fades and no filtering: either would mark the seam.
    loop->Centre().Normalise(name == "ambience_loop" ? 0.5 : 0.6);
    return loop;
}

}  // namespace synth
