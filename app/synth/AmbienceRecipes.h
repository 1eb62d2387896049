#pragma once
// The two ambience loops: a calm field (wind, a soft chord, birds) for the level's background,
// and a distant battle (crowd, drums, clashes) whose volume follows the number of enemies. Both
// loop without a seam: tones and their modulations repeat exactly with the loop, noise beds are
// folded over the start, and events that run past the end continue at the start.
#include "app/synth/Signal.h"

#include <optional>
#include <string_view>

namespace synth {

class AmbienceRecipes {
public:
    static constexpr double LoopSeconds = 10.0;

    /// "ambience_loop" or "battle_ambience_loop"; nothing for another name.
    static std::optional<Signal> Render(std::string_view name);
};

}  // namespace synth
