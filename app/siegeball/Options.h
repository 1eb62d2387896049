#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Who plays a run: the player, or the built-in bot at one of its strengths.
enum class Autoplay { Off, Novice, Expert };

struct Options {
    std::string scene;  // name or build index; empty: the launch scene (index 0)
    bool headless = false;
    Autoplay autoplay = Autoplay::Off;  // --autoplay alone: the novice
    std::optional<long> frames;
    std::optional<double> seconds;
    uint32_t seed = 1;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    bool fps = false;
    bool vsync = true;  // in a window: wait for the display's refresh (--vsync on|off)
    std::string record;       // write each level's ball positions and collisions here (heatmaps)
    std::string recordInput;  // write the run's input here
    std::string replay;       // play this recording back instead of taking input
    double soakMinutes = 0;   // > 0: play on from level to level, sampling memory this often
    bool stopAtEnd = false;   // end the run as soon as the level is won or lost
};

/// Parses argv. Returns the exit code to stop with (0 after --help, 2 on a bad argument), or
/// nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
