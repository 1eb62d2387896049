#pragma once
// Writes a whole file so that it is never seen half written: the bytes go to a temporary file of
// this process beside it, are flushed to the disk and the temporary is renamed over the file. A
// run killed at any moment leaves the previous file or the complete new one.
#include <filesystem>
#include <string_view>

namespace game {

class AtomicFile {
public:
    /// Creates the folder if missing. False (and the previous file untouched) when it cannot.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace game
