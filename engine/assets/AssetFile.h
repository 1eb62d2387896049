#pragma once
// Reads an asset's bytes, and only from a regular file of bounded size: a FIFO would block,
// a device such as /dev/zero would never end, and a folder is no file at all.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class AssetFile {
public:
    /// JSON files (scenes, prefabs, data assets, controllers, the build list) are at most this large.
    static constexpr std::uintmax_t MaxJsonBytes = 64u << 20;

    /// The whole file; throws std::runtime_error saying why it cannot ("file not found",
    /// "a FIFO, not a regular file", "larger than the limit of … bytes").
    static std::string Read(const std::filesystem::path& file, std::uintmax_t maxBytes);
    /// Why what stands at `file` is not a regular file ("" when it is one or nothing is there).
    static std::string NotRegular(const std::filesystem::path& file);
};

}  // namespace engine
