/*
 * Turns recorded-play files named on the command line into heatmap images by loading one scene,
 * changing the generator found in it and letting that generator write its pictures. Run checks the
 * options and the assets folder before it builds an engine, so a mistyped gradient costs no scene
 * loading. Options that were not given leave the scene's authored values in place, and
 * WriteOverlay reads the resulting bounds and gradient back from the generator instead of from the
 * command line. The overlay comes last and loads a second scene, the table's, so everything it
 * needs from the generator is fetched before that.
 */
#include "app/heatmap/HeatmapCli.h"

#include "app/heatmap/TablePicture.h"
#include "engine/log/LogToStreams.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/reflect/AssetError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/Registry.h"
#include "game/tools/AtomicFile.h"
#include "game/tools/HeatmapGenerator.h"
#include "game/tools/HeatmapOverlay.h"
#include "game/tools/SerializedLevelData.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace heatmap {
namespace {

namespace fs = std::filesystem;

// The scene whose generator the tool drives: its authored bounds and gradients are the defaults.
constexpr const char* HeatmapScene = "Heatmap";

// An empty string or vector means the option was not given; the fallback is then chosen where the
// value is used. Only the opacity carries its default here.
struct Command {
    std::vector<std::string> records;
    std::string dataDir;
    std::string assets;
    std::vector<int> bounds;
    std::string gradient;
    std::string gradient2;
    std::string table;
    bool noOverlay = false;
    float opacity = 0.7f;
};

// "TIME:#RRGGBB[AA],…": colour keys in time order; each colour's alpha becomes an alpha key.
std::optional<engine::Gradient> ParseGradient(const std::string& text, std::string& problem) {
    std::vector<engine::GradientColorKey> colours;
    std::vector<engine::GradientAlphaKey> alphas;
    size_t at = 0;
    // The comparison is <= so that a trailing comma still yields one last, empty key, which is
    // refused below. For "0:#000000,1:#FFFFFF" (19 characters) the keys start at 0 and 10, then at
    // becomes 20 and the loop ends.
    while (at <= text.size()) {
        // Without a further comma find gives npos, which min cuts to the end of the text.
        size_t end = std::min(text.find(',', at), text.size());
        std::string_view key = std::string_view(text).substr(at, end - at);
        size_t colon = key.find(':');
        float time = 0;
        // Only the characters before the colon are offered as a number. With no colon the range is
        // empty, which is a parse error, so nothing past the key is read.
        auto [stop, error] = std::from_chars(key.data(), key.data() + (colon == std::string_view::npos ? 0 : colon), time);
        std::optional<engine::Color> colour =
            colon == std::string_view::npos ? std::nullopt : engine::Color::FromHex(key.substr(colon + 1));
        // The number must end exactly at the colon: "0.5x:#FF0000" parses 0.5 but stops at the x
        // and is refused.
        if (colon == std::string_view::npos || error != std::errc() || stop != key.data() + colon || !colour) {
            problem = "'" + std::string(key) + "' is not TIME:#RRGGBB or TIME:#RRGGBBAA";
            return std::nullopt;
        }
        // Written as a negated range test so that a time of "nan", which from_chars accepts, fails
        // as well. Equal neighbouring times pass; only a decrease is refused.
        if (!(time >= 0 && time <= 1) || (!colours.empty() && time < colours.back().time)) {
            problem = "key times must lie in 0..1 and must not decrease ('" + std::string(key) + "')";
            return std::nullopt;
        }
        colours.push_back({time, *colour});
        alphas.push_back({time, colour->a});
        at = end + 1;
    }
    return engine::Gradient(std::move(colours), std::move(alphas));
}

// The option beats the environment variable, which beats the path built into the program. A
// variable that is set but empty still counts as set, and Run then stops at its folder check.
fs::path AssetsFolder(const Command& command) {
    if (!command.assets.empty()) return command.assets;
    if (const char* fromEnvironment = std::getenv("SIEGEBALL_ASSETS")) return fromEnvironment;
    return SIEGEBALL_SOURCE_ASSETS;
}

// Sets what the command line gives on the scene's generator.
void Configure(game::HeatmapGenerator& generator, const Command& command, const std::optional<engine::Gradient>& gradient,
               const std::optional<engine::Gradient>& gradient2) {
    // The scene's own file list is dropped, so only the records from the command line are read.
    // Their paths are made absolute against the working directory, and their order is kept because
    // WriteOverlay takes the level name from the first.
    generator.Files.clear();
    for (const std::string& record : command.records) generator.Files.push_back(fs::absolute(record).string());
    // Run's option accepts exactly four numbers, so the list is either empty or complete. Both
    // ends are inclusive: -20 20 -6 62 means 41 by 69 cells.
    if (command.bounds.size() == 4) {
        generator.minX = command.bounds[0];
        generator.maxX = command.bounds[1];
        generator.minY = command.bounds[2];
        generator.maxY = command.bounds[3];
    }
    if (gradient) generator.Gradient = *gradient;
    if (gradient2) generator.Gradient2 = *gradient2;
}

// The positions heatmap over the level's table, drawn by the game offscreen.
int WriteOverlay(engine::Engine& engine, const game::HeatmapGenerator& generator, const Command& command, std::ostream& err) {
    // front() relies on at least one file, which the required RECORD argument and Configure
    // ensure.
    const std::string table =
        command.table.empty() ? game::SerializedLevelData::Read(generator.Files.front()).LevelName : command.table;
    // Taken before LoadSceneNow below, because the generator belongs to the Heatmap scene and
    // should not be relied on once another scene is loaded.
    const auto samples = generator.Samples();
    const engine::Gradient gradient = generator.Gradient;
    const int minX = generator.minX, maxX = generator.maxX, minY = generator.minY, maxY = generator.maxY;
    engine::SceneManager& scenes = engine.Scenes();
    scenes.SetBuildList(engine.Assets().ReadBuildList());
    if (!scenes.LoadSceneNow(table)) {
        err << "siegeball-heatmap: no scene '" << table
            << "' to picture the table from (hm.png and hm2.png are written; give --table SCENE or --no-overlay)\n";
        return 1;
    }
    engine.Frame();  // every object placed by its first frame
    // The picture is cropped to the generator's own bounds, so the table shown covers the same
    // cells as the heat laid over it.
    engine::Texture2D overlay =
        game::HeatmapOverlay::Compose(TablePicture::Take(engine, minX, maxX, minY, maxY), samples, gradient, command.opacity);
    const fs::path file = engine.Settings().dataFolder / "Miscellaneous" / "hm-overlay.png";
    std::vector<uint8_t> png = overlay.EncodeToPNG();
    if (!game::AtomicFile::Write(file, {reinterpret_cast<const char*>(png.data()), png.size()})) {
        err << "siegeball-heatmap: the overlay " << file.string() << " could not be written\n";
        return 1;
    }
    engine::LogInfo("Heatmap overlay of {} written to {}", table, file.string());
    return 0;
}

}  // namespace

int HeatmapCli::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"siegeball-heatmap: heatmaps of recorded play (siegeball --record FILE). Writes Miscellaneous/hm.png "
                 "(where the balls were), hm2.png (where they struck something) and hm-overlay.png (hm.png over a "
                 "top-down picture of the level's table) into the data folder."};
    Command command;
    cli.add_option("RECORD", command.records, "Level records written by siegeball --record")->required()->type_name("RECORD...");
    cli.add_option("--data-dir", command.dataDir, "Folder the images go to, under Miscellaneous/ (default: the game's data folder)")
        ->type_name("DIR");
    cli.add_option("--assets", command.assets, "Assets folder (default: the game's own)")->type_name("DIR");
    cli.add_option("--bounds", command.bounds, "The grid's cells, inclusive, in scene units: X across, Z up the table "
                                               "(default: the table's, -20 20 -6 62)")
        ->expected(4)
        ->type_name("MINX MAXX MINY MAXY");
    cli.add_option("--gradient", command.gradient, "Colours of the positions heatmap at count / largest count, e.g. "
                                                   "0:#101840,0.05:#2050FF,0.3:#FFE000,1:#FF2000")
        ->type_name("T:#RRGGBB[AA],...");
    cli.add_option("--gradient2", command.gradient2, "Colours of the collisions heatmap, the same way")->type_name("T:#RRGGBB[AA],...");
    cli.add_option("--table", command.table, "Scene whose table the overlay is drawn on (default: the first record's level)")
        ->type_name("SCENE");
    cli.add_flag("--no-overlay", command.noOverlay, "Write only hm.png and hm2.png (nothing is drawn)");
    // The range check runs inside parse, so an opacity of 1.5 ends as a command line error like
    // any other.
    cli.add_option("--opacity", command.opacity, "How strongly the overlay's heat covers the table, 0 to 1 (default 0.7)")
        ->type_name("A")
        ->check(CLI::Range(0.0f, 1.0f));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports --help by throwing a ParseError, one whose exit code is 0. That stays
        // 0, while CLI11's various error codes all become 2.
        return cli.exit(error, out, err) == 0 ? 0 : 2;
    }
    std::string problem;
    std::optional<engine::Gradient> gradient, gradient2;
    // The && keeps ParseGradient from running on an option that was not given, leaving the
    // optional empty; Configure reads that as "keep the scene's gradient".
    if (!command.gradient.empty() && !(gradient = ParseGradient(command.gradient, problem))) {
        err << "siegeball-heatmap: --gradient: " << problem << "\n";
        return 2;
    }
    if (!command.gradient2.empty() && !(gradient2 = ParseGradient(command.gradient2, problem))) {
        err << "siegeball-heatmap: --gradient2: " << problem << "\n";
        return 2;
    }
    fs::path assets = AssetsFolder(command);
    if (!fs::is_directory(assets)) {
        err << "siegeball-heatmap: assets folder not found: " << assets.string() << "\n";
        return 1;
    }
    // Set before the engine is built, since SDL reads these variables when its subsystems start.
    // The last argument decides about a value already in the environment: the video driver is
    // replaced, an audio driver is kept.
    if (!command.noOverlay) {
        // The table is drawn offscreen, never in a window, and the run makes no sound.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Declared outside the try block so that it outlives the engine and is still there while the
    // engine is torn down.
    engine::LogToStreams log(out, err);
    // Becomes true once Generate has returned. An AssetError after that, such as one from the
    // overlay step, must not claim that no heatmap was written.
    bool generated = false;
    try {
        engine::EngineSettings settings;
        settings.assetsFolder = assets;
        settings.dataFolder = command.dataDir.empty() ? engine::DefaultDataFolder() : fs::path(command.dataDir);
        // The overlay needs a drawing engine: TablePicture::Take throws when there is no render
        // system.
        settings.headless = command.noOverlay;
        if (!engine::EnsureFolder(settings.dataFolder)) return 1;
        engine::Engine engine(settings);
        // Registered before the first scene is loaded, as that scene holds a game type, the
        // HeatmapGenerator.
        game::RegisterGameTypes(engine.Types());
        if (!engine.Scenes().LoadSceneNow(HeatmapScene)) {
            err << "siegeball-heatmap: no scene '" << HeatmapScene << "' in " << assets.string() << "\n";
            return 1;
        }
        game::HeatmapGenerator* generator = engine::FindObjectOfType<game::HeatmapGenerator>();
        if (!generator) {
            err << "siegeball-heatmap: the " << HeatmapScene << " scene holds no HeatmapGenerator\n";
            return 1;
        }
        Configure(*generator, command, gradient, gradient2);
        generator->Generate();
        generated = true;
        return command.noOverlay ? 0 : WriteOverlay(engine, *generator, command, err);
    } catch (const engine::AssetError& error) {
        err << "siegeball-heatmap: " << error.what() << (generated ? "\n" : " (no heatmap written)\n");
        return 1;
    } catch (const std::exception& error) {
        err << "siegeball-heatmap: error: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace heatmap
