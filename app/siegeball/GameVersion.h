#pragma once
// The game's version: printed by --version and written into input recordings, which only the
// same version plays back (another build may simulate differently). Raise it with every release.
namespace app {

inline constexpr const char* GameVersion = "0.9.0";

}  // namespace app
