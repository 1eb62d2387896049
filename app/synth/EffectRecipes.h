#pragma once
// The recipe of every sound effect of the game, by the name its clips carry in the audio
// configuration ("ball_bumper_hit" for audio/ball_bumper_hit_2.wav). Variations of a sound
// differ in pitch, timbre and noise, so repeated plays do not sound mechanical.
#include "app/synth/Signal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

class EffectRecipes {
public:
    /// The finished clip (normalised, faded), or nothing for a name without a recipe.
    static std::optional<Signal> Render(std::string_view name, int variation);
    static std::vector<std::string> Names();
};

}  // namespace synth
