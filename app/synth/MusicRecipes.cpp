#include "app/synth/MusicRecipes.h"

#include "app/synth/Filter.h"
#include "app/synth/Oscillator.h"
#include "app/synth/Rng.h"
#include "app/synth/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace synth {
namespace {

double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

/// A key: its tonic and the seven steps of its scale, in semitones above it.
struct Key {
    int tonic;  // MIDI note of the tonic in the bass's octave
    std::array<int, 7> steps;

    /// The note of scale degree `degree` (0 the tonic; may be negative or above 6).
    int Note(int degree) const {
        int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        return tonic + 12 * octave + steps[static_cast<size_t>(degree - 7 * octave)];
    }
};
constexpr std::array<int, 7> Minor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> Major{0, 2, 4, 5, 7, 9, 11};

/// One piece: its key, tempo, and each bar's chord root as a scale degree.
struct Song {
    const char* name;
    Key key;
    double bpm;
    std::vector<int> chords;  // one per bar; the chord is the triad on that degree
    bool drivingDrums;

    double Beat() const { return 60.0 / bpm; }
    double Bar() const { return 4 * Beat(); }
    double Length() const { return Bar() * static_cast<double>(chords.size()); }
};

/// The sections A A B A' of eight bars, from two progressions of four (A repeats, B is its own).
std::vector<int> Form(std::array<int, 4> a, std::array<int, 4> b, std::array<int, 4> ending) {
    std::vector<int> bars;
    bars.reserve(32);
    auto add = [&](const std::array<int, 4>& four) {
        for (int chord : four) bars.push_back(chord);
    };
    add(a), add(a);  // A
    add(a), add(a);  // A again
    add(b), add(b);  // B
    add(a), add(ending);  // A', closing on the way back to the top
    return bars;
}

/// The four instruments' notes, each a short signal laid into the loop.
class Band {
public:
    Band(const Song& song, Rng& rng) : _song(song), _rng(rng), _mix(song.Length()) {}

    void Lay(const Signal& note, double at, double gain) { _mix.Mix(note, at, gain, true); }
    Rng& Random() { return _rng; }
    Signal Take() { return std::move(_mix); }

    static Signal Bass(double frequency, double seconds) {
        Signal note(seconds + 0.12);
        Oscillator saw, sub;
        Filter filter;
        note.Add([&](double t) {
            double level = Voices::Envelope(t, 0.006, 0.35) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.03));
            double cutoff = 180 + 1400 * std::exp(-t / 0.09);  // a plucked, round attack
            return (filter.Low(saw.Saw(frequency), cutoff, 0.9) * 0.8 + sub.Sine(frequency / 2) * 0.5) * level;
        });
        return note.Fade(0.0, 0.02);
    }

    static Signal Lead(double frequency, double seconds, bool square) {
        Signal note(seconds + 0.25);
        Oscillator tone, octave, vibrato;
        Filter filter;
        note.Add([&](double t) {
            // Vibrato comes in on held notes only.
            double depth = std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * 0.006;
            double f = frequency * (1 + depth * vibrato.Sine(5.5));
            double wave = square ? tone.Square(f, 0.35) * 0.6 + octave.Triangle(2 * f) * 0.25 : tone.Triangle(f) + 0.3 * octave.Sine(2 * f);
            double level = std::min(1.0, t / 0.012) * (0.7 + 0.3 * std::exp(-t / 0.2)) *
                           (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.07));
            return filter.Low(wave, 3200, 0.7) * level;
        });
        return note.Fade(0.0, 0.03);
    }

    static Signal Harp(double frequency, double seconds, Rng& rng) {
        Signal note = Voices::Pluck(std::max(seconds, 0.4) + 0.9, frequency, 0.9965, 0.55, rng);
        Oscillator bell;
        note.Add([&](double t) { return 0.12 * bell.Sine(frequency * 2) * std::exp(-t / 0.5); });
        return note.Fade(0.0, 0.05);
    }

    static Signal Pad(const std::array<double, 3>& chord, double seconds) {
        Signal pad(seconds + 0.6);
        for (size_t i = 0; i < chord.size(); ++i)
            for (double detune : {0.997, 1.003}) {
                Oscillator voice(0.21 * static_cast<double>(i) + detune);
                double f = chord[i] * detune;
                pad.Add([&voice, f, seconds](double t) {
                    double level = std::min(1.0, t / 0.35) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.25));
                    return voice.Triangle(f) * level;
                });
            }
        return pad.Fade(0.0, 0.1);
    }

    static Signal Kick() {
        return Voices::Tone(0.32, Voices::Wave::Sine, Voices::Glide(130, 46, 0.035), [](double t) { return Voices::Envelope(t, 0.002, 0.11); });
    }

    Signal Snare(double decay) {
        Signal snare = Voices::Noise(0.25, _rng, Voices::Band::Band, [](double) { return 2400.0; }, 0.7,
                                     [decay](double t) { return Voices::Envelope(t, 0.001, decay); });
        Signal body = Voices::Tone(0.12, Voices::Wave::Triangle, Voices::Glide(240, 180, 0.03), [](double t) { return Voices::Envelope(t, 0.001, 0.04); });
        snare.Mix(body, 0, 0.6);
        return snare;
    }

    Signal Hat(double decay) {
        return Voices::Noise(0.12, _rng, Voices::Band::High, [](double) { return 7500.0; }, 0.8,
                             [decay](double t) { return Voices::Envelope(t, 0.001, decay); });
    }

private:
    const Song& _song;
    Rng& _rng;
    Signal _mix;
};

std::array<double, 3> Triad(const Key& key, int degree, int octaveUp) {
    return {Hz(key.Note(degree) + 12 * octaveUp), Hz(key.Note(degree + 2) + 12 * octaveUp), Hz(key.Note(degree + 4) + 12 * octaveUp)};
}

/// The bass walks each bar's root: the root on the beat, its octave and fifth between, and a
/// step towards the next bar's root at the end of the bar.
void PlayBass(const Song& song, Band& band) {
    const double beat = song.Beat();
    for (size_t bar = 0; bar < song.chords.size(); ++bar) {
        const int root = song.chords[bar], next = song.chords[(bar + 1) % song.chords.size()];
        const double start = static_cast<double>(bar) * song.Bar();
        if (song.drivingDrums) {
            // Eighths: root, root, octave, root, fifth, root, octave, approach.
            const int pattern[] = {0, 0, 7, 0, 4, 0, 7, next > root ? -1 : 1};
            for (int e = 0; e < 8; ++e) {
                int degree = e == 7 ? next + pattern[7] : root + pattern[e];
                band.Lay(Band::Bass(Hz(song.key.Note(degree)), beat * 0.45), start + e * beat / 2, e % 2 ? 0.35 : 0.5);
            }
        } else {
            band.Lay(Band::Bass(Hz(song.key.Note(root)), beat * 1.8), start, 0.5);
            band.Lay(Band::Bass(Hz(song.key.Note(root + 4)), beat * 0.9), start + 2 * beat, 0.35);
            band.Lay(Band::Bass(Hz(song.key.Note(next > root ? next - 1 : next + 1)), beat * 0.9), start + 3 * beat, 0.3);
        }
    }
}

/// The melody: a two-bar rhythm for each section, its pitches chosen on the beat from the chord
/// and between beats by step, moving by small steps within an octave and a half, and each
/// four-bar phrase closing on a long chord tone.
void PlayMelody(const Song& song, Band& band) {
    Rng& rng = band.Random();
    const double beat = song.Beat();
    // Rhythms in beats, each two bars long (8 beats).
    const std::vector<std::vector<double>> rhythms = {
        {1, 0.5, 0.5, 1, 1, 1.5, 0.5, 2},
        {0.5, 0.5, 1, 0.5, 0.5, 1, 2, 1, 1},
        {1.5, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 2},
    };
    const int melodyOctave = 2;  // two octaves above the bass
    int degree = 4;              // where the line starts: the fifth
    for (size_t phraseBar = 0; phraseBar < song.chords.size(); phraseBar += 2) {
        const size_t section = phraseBar / 8;
        const auto& rhythm = rhythms[section == 2 ? 1 : (section == 3 ? 2 : 0)];
        const bool closing = phraseBar % 4 == 2;  // the second half of a four-bar phrase
        const bool rest = song.drivingDrums ? section == 0 && phraseBar < 4 : phraseBar < 2;  // the band starts alone
        double t = 0;
        for (size_t n = 0; n < rhythm.size(); ++n) {
            const double length = rhythm[n];
            const size_t bar = phraseBar + static_cast<size_t>(t / 4);
            const int root = song.chords[std::min(bar, song.chords.size() - 1)];
            const bool onBeat = std::fmod(t, 1.0) < 1e-9;
            const bool last = n + 1 == rhythm.size();
            if (last && closing) {
                degree = root + (rng.Unit() < 0.5 ? 0 : 2);  // home on the chord
            } else if (onBeat) {
                // The chord tone nearest a small random step away.
                int target = degree + static_cast<int>(std::lround(rng.Range(-2.4, 2.4)));
                int best = target, bestDistance = 99;
                for (int tone : {root - 7, root - 5, root - 3, root, root + 2, root + 4, root + 7, root + 9, root + 11})
                    if (std::abs(tone - target) < bestDistance) best = tone, bestDistance = std::abs(tone - target);
                degree = best;
            } else {
                degree += rng.Unit() < 0.5 ? 1 : -1;  // a passing step
            }
            degree = std::clamp(degree, -1, 10);
            if (!rest) {
                const double at = static_cast<double>(phraseBar) * song.Bar() + t * beat;
                const double frequency = Hz(song.key.Note(degree) + 12 * melodyOctave);
                if (song.drivingDrums) {
                    Signal note = Band::Lead(frequency, length * beat * 0.85, true);
                    band.Lay(note, at, 0.22);
                    band.Lay(note, at + 0.75 * beat, 0.07);  // a dotted-eighth echo
                } else {
                    band.Lay(Band::Harp(frequency, length * beat, rng), at, 0.42);
                }
            }
            t += length;
        }
    }
}

void PlayPads(const Song& song, Band& band) {
    for (size_t bar = 0; bar < song.chords.size(); ++bar)
        band.Lay(Band::Pad(Triad(song.key, song.chords[bar], 1), song.Bar() * 0.96), static_cast<double>(bar) * song.Bar(),
                 song.drivingDrums ? 0.035 : 0.06);
}

/// Kick and snare on a pattern, hats on the eighths, a snare fill on the last beats of every
/// section; the title's beat is lighter and joins after its first phrase.
void PlayDrums(const Song& song, Band& band) {
    const double beat = song.Beat();
    const Signal kick = Band::Kick();
    for (size_t bar = 0; bar < song.chords.size(); ++bar) {
        const double start = static_cast<double>(bar) * song.Bar();
        const bool fill = bar % 8 == 7;
        if (!song.drivingDrums && bar < 4) continue;
        const double light = song.drivingDrums ? 1.0 : 0.55;
        for (double at : song.drivingDrums ? std::vector<double>{0, 1.5, 2, 2.75} : std::vector<double>{0, 2.5})
            band.Lay(kick, start + at * beat, 0.62 * light);
        for (double at : {1.0, 3.0})
            if (!(fill && at == 3.0)) band.Lay(band.Snare(song.drivingDrums ? 0.07 : 0.05), start + at * beat, 0.3 * light);
        if (fill)
            for (int s = 0; s < 4; ++s) band.Lay(band.Snare(0.05), start + (3 + s * 0.25) * beat, (0.16 + 0.05 * s) * light);
        for (int e = 0; e < 8; ++e)
            band.Lay(band.Hat(e % 2 ? 0.02 : 0.035), start + e * beat / 2, (e % 2 ? 0.05 : 0.08) * light);
    }
}

Signal Compose(const Song& song) {
    Rng rng(Rng::SeedOf(song.name, 1));
    Band band(song, rng);
    PlayPads(song, band);
    PlayBass(song, band);
    PlayMelody(song, band);
    PlayDrums(song, band);
    Signal music = band.Take();
    return music.Centre().Saturate(1.1).Normalise(0.8);
}

}  // namespace

std::optional<Signal> MusicRecipes::Render(std::string_view name) {
    if (name == "music_level_loop") {
        // D minor: i VI III VII for A, iv i v i for B, and A' turning back with VI VII i(v).
        Song song{"music_level_loop", {38, Minor}, 112, Form({0, 5, 2, 6}, {3, 0, 4, 0}, {5, 6, 0, 4}), true};
        return Compose(song);
    }
    if (name == "music_launch_loop") {
        // C major: I V vi IV for A, ii V I vi for B, IV V I V to close.
        Song song{"music_launch_loop", {36, Major}, 84, Form({0, 4, 5, 3}, {1, 4, 0, 5}, {3, 4, 0, 4}), false};
        return Compose(song);
    }
    return std::nullopt;
}

}  // namespace synth
