#pragma once
// The game's two music loops, composed by rule from a seed: "music_level_loop" (the battle: D
// minor at 112 beats a minute, driving drums, a saw bass and a square lead) and
// "music_launch_loop" (the title: C major at 84, a harp-like melody over pads and a soft beat).
// Each is a whole number of bars, about 69 s, in sections (A A B A'); chords follow a
// progression per section, the bass walks the chords' roots, the melody is built from a two-bar
// motif on chord tones with passing notes and ends each phrase on the chord, and the drums keep
// a pattern with a fill closing every section. Every note's tail that runs past the end carries
// on at the start, so the loop has no seam.
#include "app/synth/Signal.h"

#include <optional>
#include <string_view>

namespace synth {

class MusicRecipes {
public:
    /// Music loops are at least this long and at most MaxSeconds before they repeat.
    static constexpr double MinSeconds = 60, MaxSeconds = 120;

    /// "music_level_loop" or "music_launch_loop"; nothing for another name.
    static std::optional<Signal> Render(std::string_view name);
};

}  // namespace synth
