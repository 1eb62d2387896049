#include "app/siegeball/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Siegeball: a pinball table against a marching army."};
    cli.add_option("--scene", options.scene, "Scene to start in, by name (Level_01) or build index");
    cli.add_flag("--headless", options.headless, "Run without a window or sound, with a fixed frame time");
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in bot play: slingshot drags, flipper and explode keys");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "Folder for settings, analytics and records (default: the user's data folder)");
    cli.add_option("--assets", options.assetsDir, "Assets folder (default: the game's own)");
    cli.add_flag("--fps", options.fps, "Show frame time, physics steps per frame and press-to-flipper latency");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file (needs a window)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help prints and ends with 0; a bad argument prints its reason and ends with 2.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace app
