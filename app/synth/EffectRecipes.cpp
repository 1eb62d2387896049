/*
 * Builds the game's one-shot sound effects by layering synthesised tones, filtered noise and
 * struck or plucked voices. A table pairs each effect name with a recipe function and a peak
 * level. Rendering finds the name in the table, seeds a generator, runs the recipe and passes the
 * result through one shared finishing chain. The variation number picks small pitch changes inside
 * a recipe, while the generator supplies noise and scattered timings. Noise and random ranges come
 * from that one generator, so reordering the layers of a recipe can change how it sounds.
 */
#include "app/synth/EffectRecipes.h"

#include "app/synth/Filter.h"
#include "app/synth/Oscillator.h"
#include "app/synth/Voices.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace synth {
namespace {

using Wave = Voices::Wave;
using Band = Voices::Band;
using Curve = Voices::Curve;

/// The `variation`-th entry of a short list (1-based, cycling).
double Pick(int variation, std::initializer_list<double> values) {
    // With three values, variation 4 gives index 3 % 3 = 0, the first value again. The variation
    // must be at least 1, because 0 would give index -1, and the list must not be empty.
    return *(values.begin() + (variation - 1) % static_cast<int>(values.size()));
}

// The value is captured by copy, so the curve can outlive this call.
Curve Constant(double value) {
    return [=](double) { return value; };
}
Curve Decay(double attack, double decay) {
    return [=](double t) { return Voices::Envelope(t, attack, decay); };
}

// A swoosh of air whose band moves from `from` to `to` Hz, swelling towards `peakAt` (0..1).
Signal Swoosh(double seconds, Rng& rng, double from, double to, double peakAt, double resonance) {
    // The band moves by equal ratios rather than equal steps: from 4000 to 380 Hz it passes about
    // 1233 Hz at half time. Both ends must be above zero for the ratio to work.
    return Voices::Noise(
        seconds, rng, Band::Band, [=](double t) { return from * std::pow(to / from, t / seconds); }, resonance,
        [=](double t) {
            double x = t / seconds;
            // Rises as a square to 1 at the peak, then falls to 0 at the end. With a peak at 0.8,
            // x = 0.4 gives 0.25 and x = 0.9 gives about 0.35. Past the end the base turns
            // negative, and a power of 1.5 would give NaN.
            return x < peakAt ? std::pow(x / peakAt, 2.0) : std::pow((1.0 - x) / (1.0 - peakAt), 1.5);
        });
}

// A low impact: a sine falling from `from` to `to` Hz.
Signal Thud(double seconds, double from, double to, double decay) {
    // The glide time is tied to the decay at half its value, so one number stretches both the fall
    // in pitch and the fading.
    return Voices::Tone(seconds, Wave::Sine, Voices::Glide(from, to, decay * 0.5), Decay(0.002, decay));
}

Signal TeleportIn(int v, Rng& rng) {
    double lift = Pick(v, {1.0, 1.12, 0.9});
    Signal s = Swoosh(0.6, rng, 350 * lift, 4200 * lift, 0.8, 3.0);
    Oscillator wobble;
    // The tone climbs in a straight line from 300 to 1700 Hz before the lift, with a 3% wobble at
    // 11 Hz. The wobble oscillator is captured by reference because it must carry its phase from
    // one sample to the next.
    s.Mix(Voices::Tone(0.6, Wave::Sine, [&](double t) { return (300 + 1400 * t / 0.6) * lift * (1 + 0.03 * wobble.Sine(11)); },
                       [](double t) { return 0.25 * std::sin(3.14159 * t / 0.6); }),
          0.0);
    for (int i = 0; i < 4; ++i) {  // sparkles as the ball vanishes
        // Each random value is drawn in its own statement. C++ does not fix the order in which
        // arguments are evaluated, so drawing them inside the call could swap pitch and time
        // between compilers. The latest sparkle starts at 0.52 s and lasts 0.06 s, which keeps it
        // inside the 0.6 s swoosh.
        double pitch = rng.Range(2500, 4200);
        double at = rng.Range(0.35, 0.52);
        s.Mix(Voices::Tone(0.06, Wave::Sine, Constant(pitch), Decay(0.003, 0.015)), at, 0.15);
    }
    return s;
}

// Runs the other way from the teleport in: the band falls instead of rising and swells early, at
// 0.15 of 0.55 s, or about 0.08 s.
Signal TeleportOut(int v, Rng& rng) {
    double lift = Pick(v, {1.0, 1.1, 0.92});
    Signal s = Swoosh(0.55, rng, 4000 * lift, 380 * lift, 0.15, 3.0);
    s.Mix(Voices::Tone(0.55, Wave::Sine, Voices::Glide(1600 * lift, 280 * lift, 0.18), Decay(0.004, 0.2)), 0.0, 0.3);
    s.Mix(Thud(0.12, 900 * lift, 500 * lift, 0.03), 0.0, 0.35);  // the pop of arrival
    return s;
}

Signal BumperHit(int v, Rng& rng) {
    double f0 = Pick(v, {520, 585, 470});
    Signal s(0.4);
    Oscillator body, overtone, third;
    s.Add([&](double t) {
        // The spring's pitch jumps, then wobbles back: the "boing".
        double f = f0 * (1 + 0.7 * std::exp(-t / 0.012)) * (1 + 0.05 * std::sin(2 * 3.14159 * 26 * t) * std::exp(-t / 0.18));
        // An oscillator is given only a frequency and keeps its own phase, so each partial needs
        // its own oscillator, called once per sample. The factor 2.01 sits just off the octave,
        // which makes the partials drift against each other.
        return (body.Sine(f) + 0.35 * overtone.Sine(2.01 * f) + 0.12 * third.Triangle(3.0 * f)) * Voices::Envelope(t, 0.001, 0.11);
    });
    s.Mix(Voices::Noise(0.01, rng, Band::High, Constant(3000), 0.7, Decay(0.0005, 0.002)), 0.0, 0.6);
    return s;
}

Signal BossArcherHits(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.88, 1.1});
    Signal s = Thud(0.5, 95 * f, 45 * f, 0.13);
    s.Mix(Voices::Noise(0.25, rng, Band::Low, Voices::Glide(2500, 500, 0.05), 0.8, Decay(0.001, 0.05)), 0.0, 0.9);
    s.Mix(Voices::Metal(0.4, 610 * f, {{1, 0.5, 0.15}, {2.63, 0.3, 0.08}, {4.1, 0.2, 0.05}}), 0.004, 0.35);
    return s.Saturate(1.5);
}

Signal BossArcherShoots(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.9, 1.1});
    Signal s = Voices::Pluck(0.6, 92 * f, 0.995, 0.7, rng);
    s.Mix(Swoosh(0.38, rng, 600 * f, 2200 * f, 0.3, 1.8), 0.03, 1.2);
    return s;
}

Signal BossDead(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.85, 1.12});
    Signal s(1.7);
    Oscillator groan;
    Filter shaping;
    s.Add([&](double t) {
        // The groan starts at 165 Hz and sinks towards 45, reaching about 89 Hz after 0.45 s,
        // before the variation factor and a 2% waver.
        double pitch = (45 + 120 * std::exp(-t / 0.45)) * f * (1 + 0.02 * std::sin(2 * 3.14159 * 5.5 * t));
        double level = Voices::Envelope(t, 0.06, 0.5);
        return shaping.Low(groan.Saw(pitch), 200 + 900 * std::exp(-t / 0.5), 1.2) * level;
    });
    s.Mix(Voices::Noise(1.7, rng, Band::Low, Constant(220), 0.7, Decay(0.2, 0.6)), 0.0, 1.2);
    s.Mix(Thud(0.5, 80, 38, 0.15), 1.05, 0.9);  // the body falls
    return s;
}

Signal BossDestroyBumper(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.9, 1.1});
    Signal s(0.9);
    for (int i = 0; i < 9; ++i) {  // shards
        double pitch = rng.Range(2000, 6500);
        double at = rng.Range(0.0, 0.3);
        double gain = rng.Range(0.3, 0.8);
        s.Mix(Voices::Noise(0.08, rng, Band::Band, Constant(pitch), 2.5, Decay(0.0005, 0.02)), at, gain);
    }
    Signal falling = Voices::Tone(0.7, Wave::Square, Voices::Glide(1100 * f, 260 * f, 0.15), Decay(0.002, 0.16));
    Filter soften;
    // The filter keeps state between samples, so they must pass through it once each and in time
    // order. It takes the edge off the square wave's upper harmonics.
    for (int i = 0; i < falling.Size(); ++i) falling[i] = static_cast<float>(soften.Low(falling[i], 2500));
    s.Mix(falling, 0.0, 0.25);
    s.Mix(Thud(0.6, 110 * f, 50 * f, 0.18), 0.0, 1.0);
    return s;
}

Signal BossHit(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.86, 1.15});
    Signal s(0.35);
    Oscillator grunt;
    Filter dull;
    s.Add([&](double t) {
        return dull.Low(grunt.Square(110 * f * (1 - 0.35 * t / 0.35)), 700, 0.9) * Voices::Envelope(t, 0.002, 0.08);
    });
    s.Mix(Voices::Noise(0.2, rng, Band::Low, Constant(450), 0.8, Decay(0.001, 0.04)), 0.0, 1.4);
    return s;
}

Signal BossIncoming(int v, Rng& rng) {
    double root = Pick(v, {98.0, 87.3, 110.0});
    // Two calls of a low horn: the root, then a fourth above, held.
    Signal s(2.3);
    // Oscillators and filter are created anew for each call, so the second note does not inherit
    // phase or filter state from the first.
    auto horn = [&](double seconds, double pitch) {
        Signal note(seconds);
        Oscillator a, b, sub, vibrato;
        Filter tone;
        note.Add([&, seconds](double t) {
            // Fades in over 0.18 s and out over the last 0.3 s. The 0.75 s note is therefore at
            // full level from 0.18 to 0.45 s.
            double swell = std::min(1.0, t / 0.18) * std::min(1.0, (seconds - t) / 0.3);
            double f = pitch * (1 + 0.006 * vibrato.Sine(5.2));
            double raw = 0.6 * a.Saw(f) + 0.4 * b.Square(f * 1.003, 0.4) + 0.5 * sub.Sine(f * 0.5);
            // The cutoff follows the swell from 250 up to 1550 Hz, so the horn grows brighter as
            // it grows louder.
            return tone.Low(raw, 250 + 1300 * swell, 1.4) * swell;
        });
        return note;
    };
    s.Mix(horn(0.75, root), 0.0);
    // The second call starts 0.05 s after the first ends and stops at 2.25 s, inside the 2.3 s
    // signal. From a root of 98 Hz it sounds at about 130.7 Hz.
    s.Mix(horn(1.45, root * 4.0 / 3.0), 0.8);
    s.Mix(Voices::Noise(2.3, rng, Band::Low, Constant(300), 0.7, Constant(0.03)), 0.0);  // breath
    return s;
}

Signal ChestTakeDamage(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.85, 1.15});
    Signal s(0.4);
    s.Mix(Voices::Noise(0.02, rng, Band::High, Constant(2200), 0.8, Decay(0.0003, 0.003)), 0.0, 1.0);  // the crack
    // The high resonance makes plain noise ring at a pitch, here and in the layer below.
    s.Mix(Voices::Noise(0.2, rng, Band::Band, Constant(720 * f), 9.0, Decay(0.001, 0.04)), 0.0, 2.2);  // wood rings
    s.Mix(Voices::Noise(0.15, rng, Band::Band, Constant(1450 * f), 7.0, Decay(0.001, 0.025)), 0.0, 1.4);
    s.Mix(Thud(0.3, 140 * f, 85 * f, 0.07), 0.0, 0.9);
    for (int i = 0; i < 3; ++i) {  // splinters
        double at = rng.Range(0.03, 0.09);
        s.Mix(Voices::Noise(0.015, rng, Band::High, Constant(3000), 0.8, Decay(0.0002, 0.002)), at, 0.4);
    }
    return s;
}

Signal EnemyArcherShoot(int v, Rng& rng) { return Voices::Arrow(rng, Pick(v, {1.0, 1.12, 0.9})); }

Signal EnemyBomberExplode(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.85, 1.15});
    Signal s = Voices::Noise(1.2, rng, Band::Low, Voices::Glide(5000 * f, 160 * f, 0.18), 0.9, Decay(0.004, 0.3));
    s.Mix(Thud(1.0, 70 * f, 32 * f, 0.3), 0.0, 1.3);
    for (int i = 0; i < 14; ++i) {  // debris crackle
        double at = rng.Range(0.05, 0.6);
        double gain = rng.Range(0.1, 0.4);
        s.Mix(Voices::Noise(0.01, rng, Band::High, Constant(2500), 0.7, Decay(0.0002, 0.002)), at, gain);
    }
    return s.Saturate(2.0);
}

Signal EnemyHit(int v, Rng& rng) {
    double f = Pick(v, {1.0, 1.15, 0.87});
    Signal s = Voices::Noise(0.2, rng, Band::Band, Constant(950 * f), 1.5, Decay(0.001, 0.03));
    s.Mix(Voices::Tone(0.25, Wave::Triangle, Voices::Glide(340 * f, 130 * f, 0.04), Decay(0.002, 0.06)), 0.0, 0.7);
    return s;
}

Signal EnemyAttack(int v, Rng& rng) {
    double f = Pick(v, {1.0, 0.9, 1.1});
    // A swing, then the blow lands on the chest.
    Signal s(0.42);
    s.Mix(Swoosh(0.14, rng, 1700 * f, 600 * f, 0.6, 1.5), 0.0);
    // The blow starts at 0.12 s, just before the 0.14 s swing ends, and its 0.3 s finish exactly
    // at the signal's 0.42 s. Moving or lengthening it means resizing the signal too.
    s.Mix(Thud(0.3, 120 * f, 70 * f, 0.07), 0.12, 1.2);
    s.Mix(Voices::Noise(0.12, rng, Band::Band, Constant(800 * f), 6.0, Decay(0.001, 0.03)), 0.12, 1.5);
    return s;
}

Signal EnemyShieldHit(int v, Rng& rng) {
    double base = Pick(v, {420, 470, 380});
    // The partials at 1.0 and 1.006 lie about 2.5 Hz apart at a base of 420, so they beat slowly
    // and the ring shimmers.
    Signal s = Voices::Metal(0.75, base,
                             {{1.0, 0.6, 0.3}, {1.006, 0.4, 0.28}, {2.76, 0.5, 0.18}, {5.40, 0.35, 0.1}, {8.93, 0.25, 0.06}, {13.3, 0.15, 0.03}});
    s.Mix(Voices::Noise(0.01, rng, Band::High, Constant(4000), 0.7, Decay(0.0003, 0.002)), 0.0, 0.8);
    return s;
}

// Shared by both sides. The pitch factor scales the thud and the ring, while the knock is a
// frequency in Hz that the factor does not touch.
Signal Flipper(double pitch, double knock, Rng& rng) {
    Signal s = Thud(0.15, 260 * pitch, 150 * pitch, 0.035);
    s.Mix(Voices::Noise(0.06, rng, Band::Band, Constant(knock), 3.0, Decay(0.0005, 0.01)), 0.0, 2.0);
    s.Mix(Voices::Noise(0.1, rng, Band::Band, Constant(470 * pitch), 6.0, Decay(0.001, 0.025)), 0.0, 1.2);
    return s;
}

Signal FlipperLeft(int v, Rng& rng) { return Flipper(Pick(v, {1.0, 1.05, 0.95}), Pick(v, {1800, 1950, 1700}), rng); }
Signal FlipperRight(int v, Rng& rng) { return Flipper(Pick(v, {1.08, 1.13, 1.03}), Pick(v, {2000, 2150, 1900}), rng); }

Signal SlingPull(int v, Rng& rng) {
    double f = Pick(v, {1.0, 1.1, 0.9});
    const double seconds = 0.5;
    Signal s(seconds);
    Oscillator band, creak;
    Filter body;
    s.Add([&](double t) {
        double x = t / seconds;
        double pitch = (90 + 190 * x * x) * f;
        // Rubber creaks in small grains as it stretches.
        double grain = 0.6 + 0.4 * std::max(0.0, creak.Sine(34 * f));
        // Fades in over the first fifth, 0.1 s, and out over the last tenth, 0.05 s.
        double level = std::min(1.0, x / 0.2) * std::min(1.0, (1 - x) / 0.1);
        return body.Band(band.Saw(pitch), 700 + 600 * x, 2.0) * grain * level;
    });
    // This layer is loudest at its very end, so it relies on the fade-out applied in Render to
    // avoid a hard stop.
    s.Mix(Voices::Noise(seconds, rng, Band::Band, Constant(1500), 1.0, [&](double t) { return 0.15 * t / seconds; }), 0.0);
    return s;
}

Signal SlingRelease(int v, Rng& rng) {
    double f = Pick(v, {1.0, 1.08, 0.93});
    Signal s = Swoosh(0.4, rng, 2600 * f, 450 * f, 0.12, 1.5);
    Oscillator twang;
    s.Mix(Voices::Tone(0.4, Wave::Sine, [&](double t) { return 140 * f * (1 + 0.08 * twang.Sine(30) * std::exp(-t / 0.1)); },
                       Decay(0.002, 0.12)),
          0.0, 0.6);
    return s;
}

// The generator goes unused, but the parameter stays so that the function fits the recipe table.
Signal TargetHit(int v, Rng&) {
    double f = Pick(v, {1318.5, 1174.7, 1480.0});
    Signal s = Voices::Metal(0.5, f, {{1.0, 0.7, 0.16}, {2.0, 0.3, 0.08}, {3.005, 0.15, 0.05}});
    s.Mix(Thud(0.05, 800, 400, 0.01), 0.0, 0.3);
    return s;
}

Signal TargetArchersFire(int v, Rng& rng) {
    Signal s(0.95);
    s.Mix(Voices::Pluck(0.3, Pick(v, {180, 200, 165}), 0.99, 0.5, rng), 0.0, 0.5);
    // Odd variations fire eight arrows and even ones seven.
    int arrows = 7 + v % 2;
    for (int i = 0; i < arrows; ++i) {
        double pitch = rng.Range(0.85, 1.15);
        double at = rng.Range(0.0, 0.35);
        double gain = rng.Range(0.5, 1.0);
        s.Mix(Voices::Arrow(rng, pitch), at, gain);
    }
    return s;
}

Signal TargetExtraBall(int v, Rng&) {
    double transpose = Pick(v, {1.0, 1.1225, 0.8909});  // or two semitones up or down
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    Signal s(0.95);
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        double length = last ? 0.6 : 0.25;
        double pitch = notes[i] * transpose;
        Oscillator first, second, third, vibrato;
        Signal note(length);
        note.Add([&, length, last](double t) {
            // Only the last note gets vibrato, and its depth grows over the first 0.15 s so the
            // note starts steady.
            double f = pitch * (last ? 1 + 0.008 * vibrato.Sine(6) * std::min(1.0, t / 0.15) : 1.0);
            double level = last ? std::min(1.0, t / 0.005) * std::min(1.0, (length - t) / 0.25) : Voices::Envelope(t, 0.004, 0.09);
            // A brass-like stack of the first harmonics.
            return (first.Sine(f) + 0.5 * second.Sine(2 * f) + 0.3 * third.Sine(3 * f)) * level;
        });
        // Notes start 0.085 s apart and overlap. The last starts at 0.255 s and ends at 0.855 s,
        // within the 0.95 s signal.
        s.Mix(note.Fade(0.0, 0.02), 0.085 * i);
    }
    return s;
}

Signal BallHitWall(int v, Rng& rng) {
    double f = Pick(v, {1.0, 1.1, 0.9});
    Signal s = Thud(0.12, 340 * f, 240 * f, 0.022);
    s.Mix(Voices::Noise(0.04, rng, Band::Band, Constant(1300 * f), 2.0, Decay(0.0003, 0.006)), 0.0, 1.5);
    return s;
}

struct Recipe {
    const char* name;
    // A plain function pointer, so a recipe must be a free function with exactly this signature.
    Signal (*render)(int variation, Rng& rng);
    double peak;  // balances the effects against each other
};

// Names must be unique, since the search stops at the first match. A name also feeds the seed, so
// renaming an entry changes its random details.
const Recipe Recipes[] = {
    {"ball_teleport_in", TeleportIn, 0.7},
    {"ball_teleport_out", TeleportOut, 0.7},
    {"ball_bumper_hit", BumperHit, 0.85},
    {"boss_archer_hits", BossArcherHits, 0.9},
    {"boss_archer_shoots", BossArcherShoots, 0.85},
    {"boss_dead", BossDead, 0.9},
    {"boss_destroy_bumper", BossDestroyBumper, 0.9},
    {"boss_hit", BossHit, 0.85},
    {"boss_incoming", BossIncoming, 0.85},
    {"chest_take_damage", ChestTakeDamage, 0.9},
    {"enemy_archer_shoot", EnemyArcherShoot, 0.6},
    {"enemy_bomber_explode", EnemyBomberExplode, 0.95},
    {"enemy_hit", EnemyHit, 0.7},
    {"enemy_attack", EnemyAttack, 0.8},
    {"enemy_shield_hit", EnemyShieldHit, 0.75},
    {"flipper_left", FlipperLeft, 0.75},
    {"flipper_right", FlipperRight, 0.75},
    {"sling_pull", SlingPull, 0.6},
    {"sling_release", SlingRelease, 0.8},
    {"target_hit", TargetHit, 0.7},
    {"target_archers_fire", TargetArchersFire, 0.8},
    {"target_extra_ball", TargetExtraBall, 0.75},
    {"ball_hit_wall", BallHitWall, 0.6},
};

}  // namespace

std::optional<Signal> EffectRecipes::Render(std::string_view name, int variation) {
    for (const Recipe& recipe : Recipes) {
        if (name != recipe.name) continue;
        // Seeding from name and variation makes a sound repeatable and independent of which
        // effects were rendered before it.
        Rng rng(Rng::SeedOf(name, variation));
        Signal signal = recipe.render(variation, rng);
        // The offset goes first, since removing it after the fades would lift the silent ends off
        // zero. Normalising comes last because the earlier steps can change the peak. The fade-out
        // is 15% of the length, at most 0.05 s: a 0.12 s sound gets 0.018 s, a 0.4 s one gets 0.05
        // s.
        signal.RemoveDc().Fade(0.0015, std::min(0.05, signal.Seconds() * 0.15)).Normalise(recipe.peak);
        return signal;
    }
    return std::nullopt;
}

// Read straight from the table and in its order, so a new entry there is listed without further
// changes.
std::vector<std::string> EffectRecipes::Names() {
    std::vector<std::string> names;
    for (const Recipe& recipe : Recipes) names.emplace_back(recipe.name);
    return names;
}

}  // namespace synth
