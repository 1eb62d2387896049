/*
 * Chooses the per-user data folder from the environment and creates folders on request; choosing
 * one touches no disk.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path DefaultDataFolder() {
    // The XDG rules ignore an empty or relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "siegeball";
    const char* home = std::getenv("HOME");
    // An empty HOME is skipped, as it would give a path relative to the working directory.
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "siegeball";
    return std::filesystem::path(".") / "siegeball-data";
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Success also requires a directory at the path; otherwise ec is filled in so the branch below
    // has a reason to log.
    if (!ec && !std::filesystem::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        LogError("Data folder {} could not be created ({})", folder.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
