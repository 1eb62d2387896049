/*
 * Generates sounds one sample at a time: tones, noise, strings and metal each allocate a signal,
 * fill it through Signal::Add from oscillator, filter or string state that lives for that sound,
 * and end it with a short fade. Noise and Pluck draw from the caller's generator, so the order of
 * calls decides which samples a seed yields. Arrow layers those two.
 */
#include "app/synth/Voices.h"

#include "app/synth/Filter.h"
#include "app/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth {

// Below 40 ms the fade shrinks to a quarter of the sound.
Signal& Voices::Finish(Signal& signal) {
    // Parts are cut to length; a short fade keeps the cut from clicking inside the mix.
    return signal.Fade(0.0, std::min(0.01, signal.Seconds() / 4));
}

double Voices::Envelope(double t, double attack, double decay) {
    // With an attack of zero this branch is skipped at t = 0, so nothing is divided by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

Voices::Curve Voices::Glide(double from, double to, double time) {
    // Gliding from 130 to 46 Hz with a time of 0.035, the pitch is near 77 Hz after 35 ms.
    return [=](double t) { return to + (from - to) * std::exp(-t / time); };
}

Signal Voices::Tone(double seconds, Wave wave, const Curve& frequency, const Curve& level) {
    Signal signal(seconds);
    Oscillator oscillator;
    signal.Add([&](double t) {
        double f = frequency(t);
        double value = 0;
        switch (wave) {
            case Wave::Sine: value = oscillator.Sine(f); break;
            case Wave::Triangle: value = oscillator.Triangle(f); break;
            case Wave::Saw: value = oscillator.Saw(f); break;
            case Wave::Square: value = oscillator.Square(f); break;
        }
        return value * level(t);
    });
    return Finish(signal);
}

Signal Voices::Noise(double seconds, Rng& rng, Band band, const Curve& cutoff, double resonance, const Curve& level) {
    Signal signal(seconds);
    Filter filter;
    signal.Add([&](double t) {
        Filter::Outputs out = filter.Process(rng.Noise(), cutoff(t), resonance);
        double value = band == Band::Low ? out.low : band == Band::Band ? out.band : out.high;
        return value * level(t);
    });
    return Finish(signal);
}

Signal Voices::Pluck(double seconds, double frequency, double damping, double brightness, Rng& rng) {
    Signal signal(seconds);
    // The line holds a whole number of samples, so the pitch is rounded: 440 Hz asks for 100.2
    // samples and gets 100.
    auto period = static_cast<size_t>(std::lround(Signal::Rate / frequency));
    std::vector<double> line(period);
    // The string starts as a burst of noise, softened by `brightness` (1 bright, 0 dull).
    double previous = 0;
    for (double& s : line) {
        double noise = rng.Noise();
        previous = brightness * noise + (1.0 - brightness) * previous;
        s = previous;
    }
    size_t index = 0;
    signal.Add([&](double) {
        size_t next = (index + 1) % period;
        double out = line[index];
        // Averaging with the next sample dulls the high partials first, while `damping` shrinks
        // the whole line on each pass.
        line[index] = damping * 0.5 * (line[index] + line[next]);
        index = next;
        return out;
    });
    return Finish(signal);
}

Signal Voices::Metal(double seconds, double base, std::initializer_list<Partial> partials) {
    Signal signal(seconds);
    double phase = 0.13;
    for (const Partial& p : partials) {
        Oscillator oscillator(phase);
        // Partials start at staggered phases (0.13, 0.42, 0.71 and so on), so their crests do not
        // line up at the strike.
        phase += 0.29;
        // A strike of half a millisecond: struck, not switched on.
        signal.Add([&](double t) { return oscillator.Sine(base * p.ratio) * p.level * std::min(1.0, t / 0.0005) * std::exp(-t / p.decay); });
    }
    return Finish(signal);
}

Signal Voices::Arrow(Rng& rng, double pitch) {
    double length = rng.Range(0.16, 0.22);
    double from = 900.0 * pitch, to = 3200.0 * pitch;
    // The band climbs linearly over the whole length: at pitch 1, from 900 to 3200 Hz.
    Signal arrow = Noise(length, rng, Band::Band, [=](double t) { return from + (to - from) * (t / length); }, 2.2,
                         [=](double t) { return Envelope(t, 0.012, length * 0.3); });
    // The string's small twang as it lets go.
    Signal twang = Pluck(0.12, 260.0 * pitch, 0.985, 0.6, rng);
    arrow.Mix(twang, 0.0, 0.25);
    return arrow;
}

}  // namespace synth
