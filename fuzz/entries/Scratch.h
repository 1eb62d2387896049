#pragma once
// The files the entries work on: a folder of this process under the temporary folder (removed
// at exit), holding copies of the shipped assets that an input is written into.
#include "fuzz/entries/FuzzEntries.h"

#include "engine/runtime/Engine.h"

#include <filesystem>

namespace fuzzing {

/// A copy of the shipped assets, made on first use; `name` tells copies apart. With
/// `emptyConfiguration` the configuration folder of the copy is left empty.
const std::filesystem::path& AssetsCopy(const char* name, bool emptyConfiguration = false);
/// A folder of its own for `name`, made on first use.
const std::filesystem::path& ScratchFolder(const char* name);
void WriteFile(const std::filesystem::path& file, Bytes bytes);

/// A headless engine with the game's types over `assets`, kept for the next input over the same
/// folder unless `fresh`. Building one costs far more than most inputs, so an entry asks for a
/// fresh one only when its input could stay in the engine's caches (a loaded data asset).
engine::Engine& EngineOver(const std::filesystem::path& assets, bool fresh);

}  // namespace fuzzing
