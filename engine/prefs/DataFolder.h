#pragma once
// Where the game keeps what outlives a run (settings, analytics), following the XDG layout.
#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/siegeball when that is an absolute path, else $HOME/.local/share/siegeball,
/// else ./siegeball-data.
std::filesystem::path DefaultDataFolder();

/// Creates the folder with its parents; a failure is logged and false returned.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine
