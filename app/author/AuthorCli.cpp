/*
 * Turns a command line into one call on ArcherPostTool, and the outcome into an exit code. The
 * subcommands share one Command: parsing fills in its fields, and the chosen subcommand's callback
 * stores in `run` what is to be done. Nothing is loaded during parsing. Run then settles the
 * assets folder, opens a session on the file, builds the tool on it and calls the stored function.
 */
#include "app/author/AuthorCli.h"

#include "app/author/ArcherPostTool.h"
#include "app/author/AuthoringSession.h"
#include "engine/log/LogToStreams.h"
#include "engine/log/Log.h"
#include "engine/reflect/AssetError.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>

namespace author {
namespace {

// The parser keeps references to these members and writes through them, so the object has to exist
// before the options are added and stay in place until `run` has been called.
struct Command {
    std::string assets;
    std::string file;
    std::string object;
    // Applies when --count is left out: add-archer then adds a single archer.
    int count = 1;
    int slot = 0;
    std::function<int(ArcherPostTool&)> run;
};

// Positional arguments are filled in the order they are added. FILE and OBJECT therefore come
// first for each command, and the SLOT that remove-archer adds afterwards is the third.
CLI::App* AddPostCommand(CLI::App& cli, Command& command, const std::string& name, const std::string& description) {
    CLI::App* sub = cli.add_subcommand(name, description);
    sub->add_option("FILE", command.file, "Scene or prefab file, as a path or relative to the assets folder")->required();
    sub->add_option("OBJECT", command.object,
                    "The post: its path of names from the file's root (\"Table/Left Post\") or a unique name")
        ->required();
    return sub;
}

// The --assets option wins over the environment variable, which wins over the path built into the
// program.
std::filesystem::path AssetsFolder(const Command& command) {
    if (!command.assets.empty()) return command.assets;
    if (const char* fromEnvironment = std::getenv("SIEGEBALL_ASSETS")) return fromEnvironment;
    return SIEGEBALL_SOURCE_ASSETS;
}

}  // namespace

int AuthorCli::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Command command;
    CLI::App cli{
        "siegeball-author: fills the archer posts of a scene or prefab file, as the posts' own buttons do, "
        "and writes the result into the file."};
    cli.add_option("--assets", command.assets, "Assets folder (default: the game's own, or $SIEGEBALL_ASSETS)");
    cli.footer(
        "FILE is relative to the assets folder or a path into it; OBJECT names the post.\n"
        "Examples:\n"
        "  siegeball-author list scenes/Level_02.scene.json \"Left Post\"\n"
        "  siegeball-author add-archer scenes/Level_02.scene.json \"Table/Left Post\" --count 3\n"
        "  siegeball-author create-transforms prefabs/Tower.prefab.json \"Tower Post\"\n"
        "  siegeball-author remove-archer scenes/Level_02.scene.json \"Left Post\" 1\n"
        "Exit codes: 0 done, 1 an asset or authoring error (a full post too), 2 a bad command line.");
    // Exactly one subcommand is required, so `command.run` is set whenever parsing succeeds.
    cli.require_subcommand(1);
    // Lets --assets, which belongs to the main command, also be written after the subcommand.
    cli.fallthrough();

    CLI::App* add = AddPostCommand(cli, command, "add-archer", "Add archers to the first empty slots of a post (AddArcher)");
    // A count of 0 or less is a bad command line and ends with 2, so AddArchers is asked for at
    // least one archer.
    add->add_option("--count", command.count, "How many archers to add")->check(CLI::Range(1, std::numeric_limits<int>::max()));
    // The callback only stores the call. Both lambdas refer to `command`, so the object name and
    // count are read when the tool runs, after parsing is complete.
    add->callback([&] { command.run = [&](ArcherPostTool& tool) { return tool.AddArchers(command.object, command.count); }; });

    CLI::App* markers =
        AddPostCommand(cli, command, "create-transforms",
                       "Replace the children of an ArcherPostTransform by one slot marker per slot (CraeteTransforms)");
    markers->callback([&] { command.run = [&](ArcherPostTool& tool) { return tool.CreateTransforms(command.object); }; });

    CLI::App* remove = AddPostCommand(cli, command, "remove-archer", "Remove the archer of a slot from its post (RemoveArcher)");
    // Only the lower bound can be checked here. Whether the slot exists depends on the loaded
    // post, so a number that is too high is refused by RemoveArcher and ends with 1, not 2.
    remove->add_option("SLOT", command.slot, "The slot, from 0")
        ->required()
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    remove->callback(
        [&] { command.run = [&](ArcherPostTool& tool) { return tool.RemoveArcher(command.object, command.slot); }; });

    CLI::App* list = AddPostCommand(cli, command, "list", "Show a post's slots, markers and archers");
    list->callback([&] { command.run = [&](ArcherPostTool& tool) { return tool.List(command.object); }; });

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help prints and ends with 0; a bad argument prints its reason and ends with 2.
        return cli.exit(error, out, err) == 0 ? 0 : 2;
    }

    // Looked at only after parsing, so --help works without an assets folder.
    std::filesystem::path assets = AssetsFolder(command);
    if (!std::filesystem::is_directory(assets)) {
        err << "siegeball-author: assets folder not found: " << assets.string() << "\n";
        return 1;
    }
    // Set up before the session, so that log lines written while the file loads reach the given
    // streams as well.
    engine::LogToStreams log(out, err);
    try {
        AuthoringSession session(assets, command.file);
        ArcherPostTool tool(session, out);
        return command.run(tool);
    } catch (const engine::AssetError& error) {
        err << "siegeball-author: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        // Other standard exceptions, such as a failed JSON access, carry the extra word "error" to
        // set them apart from asset errors.
        err << "siegeball-author: error: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace author
