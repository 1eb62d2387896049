/*
 * Turns argv into an Options value and decides whether the program goes on. Most options are bound
 * straight to a field of Options, which CLI11 fills while parsing. The run's lengths, the bot's
 * strength and the vsync setting go through local strings and are converted only after parsing has
 * succeeded. A returned number is the exit code to stop with, and an empty result means the run
 * may start. On a failure, options may already hold some of the values given.
 */
#include "app/siegeball/Options.h"

#include "app/siegeball/GameVersion.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace app {

namespace {

// The whole text is one number of type T, with nothing before or after it.
template <typename T>
std::optional<T> WholeNumber(const std::string& text) {
    // from_chars skips no leading space and accepts no plus sign, and it does not depend on the
    // locale. For "12x" it stops at the x, so stop differs from end and the text is refused. An
    // empty text or a number too large for T comes back as an error.
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The run's length options are read as text and checked here, so a bad value gets a message
// that says what is wanted rather than the number type's whole range.
bool ReadLength(const CLI::Option& framesOption, const std::string& framesText, const CLI::Option& secondsOption,
                const std::string& secondsText, Options& options) {
    // The count separates an option left out, whose optional stays empty, from one given with a
    // bad value.
    if (framesOption.count() > 0) {
        std::optional<long> frames = WholeNumber<long>(framesText);
        if (!frames || *frames < 1) {
            std::fprintf(stderr, "siegeball: --frames must be a whole number of at least 1 (got '%s')\n",
                         framesText.c_str());
            return false;
        }
        options.frames = frames;
    }
    if (secondsOption.count() > 0) {
        std::optional<double> seconds = WholeNumber<double>(secondsText);
        // from_chars reads "inf" and "nan" as doubles, so finiteness needs its own test: comparing
        // nan with 0 is false and would let it through.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
            std::fprintf(stderr, "siegeball: --seconds must be a finite number greater than 0 (got '%s')\n",
                         secondsText.c_str());
            return false;
        }
        options.seconds = seconds;
    }
    return true;
}

}  // namespace

// CLI11 keeps references to the variables bound here and writes to them during parse, so the local
// strings must live in this function's scope until that call is over.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Siegeball: a pinball table against a marching army."};
    std::string framesText;
    std::string secondsText;
    cli.add_option("--scene", options.scene, "Scene to start in, by name (Level_01) or build index");
    cli.add_flag("--headless", options.headless, "Run without a window or sound, with a fixed frame time");
    std::string autoplayText;
    CLI::Option* autoplay =
        cli.add_option("--autoplay", autoplayText,
                       "Let the built-in bot play through a player's input: novice (without a value) or expert")
            ->expected(0, 1)
            ->type_name("[novice|expert]");
    // A flag takes no value: its presence sets the bool, and its absence leaves the default from
    // Options.
    cli.add_flag("--stop-at-end", options.stopAtEnd, "End the run as soon as the level is won or lost");
    CLI::Option* frames =
        cli.add_option("--frames", framesText, "Stop after this many frames (at least 1)")->type_name("COUNT");
    CLI::Option* seconds =
        cli.add_option("--seconds", secondsText, "Stop after this many seconds of game time (more than 0)")
            ->type_name("SECONDS");
    cli.add_option("--seed", options.seed, "Seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "Folder for settings, analytics and records (default: the user's data folder)");
    cli.add_option("--assets", options.assetsDir, "Assets folder (default: the game's own)");
    cli.add_flag("--fps", options.fps, "Show frame time, physics steps per frame and press-to-flipper latency");
    std::string vsyncText = "on";
    cli.add_option("--vsync", vsyncText,
                   "In a window, wait for the display's refresh (on, the default) or not (off: at most 240 frames a "
                   "second); ignored headless")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file (needs a window)");
    cli.add_option("--record", options.record,
                   "Record the balls' positions and collisions of each level played to this file (later levels "
                   "of the run to FILE-2, FILE-3…), for siegeball-heatmap")
        ->type_name("FILE");
    cli.add_option("--record-input", options.recordInput, "Write every input of the run, frame by frame, to this file")
        ->type_name("FILE");
    // The pointer is kept for the exclusions below. Their get_option throws for a name that has
    // not been added, so they must come after the registrations they name.
    CLI::Option* replay =
        cli.add_option("--replay", options.replay, "Play a recorded run back (its scene, seed, frame steps and input)")
            ->type_name("FILE");
    // PositiveNumber refuses 0 and below during parsing, so soakMinutes is 0 only when the option
    // was left out.
    CLI::Option* soak =
        cli.add_option("--soak", options.soakMinutes,
                       "The bot plays on from level to level through the end panels' buttons; memory is written "
                       "to standard error every MINUTES of game time")
            ->type_name("MINUTES")
            ->check(CLI::PositiveNumber);
    // A replay brings its own start, length and input.
    for (const char* name : {"--scene", "--seed", "--autoplay", "--frames", "--seconds"}) replay->excludes(cli.get_option(name));
    replay->excludes(soak);
    // --version leaves parse by an exception just as --help does, so it too prints its text and
    // ends with 0.
    cli.set_version_flag("--version", std::string("siegeball ") + GameVersion, "Print the game's version");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help prints and ends with 0; a bad argument prints its reason and ends with 2.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    // The texts are filled only by a successful parse, so this check has to follow it. It prints
    // its own message, so the caller needs only the exit code.
    if (!ReadLength(*frames, framesText, *seconds, secondsText, options)) return 2;
    if (autoplay->count() > 0) {
        // Given without a value, the option is counted but its text is empty, which selects the
        // novice.
        if (autoplayText.empty()) autoplayText = "novice";
        if (autoplayText != "novice" && autoplayText != "expert") {
            std::fprintf(stderr, "siegeball: --autoplay must be novice or expert (got '%s')\n", autoplayText.c_str());
            return 2;
        }
        options.autoplay = autoplayText == "expert" ? Autoplay::Expert : Autoplay::Novice;
    }
    // The IsMember check has let through only "on" and "off", so comparing with one of them
    // settles both. Without the option the text is still "on".
    options.vsync = vsyncText == "on";
    return std::nullopt;
}

}  // namespace app
