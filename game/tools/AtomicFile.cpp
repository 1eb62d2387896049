/*
 * Carries one success flag through open, write, flush, sync and close, and renames only if all of
 * them succeed; otherwise it removes the temporary.
 */
#include "game/tools/AtomicFile.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

bool AtomicFile::Write(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    // The process id keeps two processes that write the same file off each other's temporary.
    temporary += ".tmp-" + std::to_string(::getpid());
    FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                   ::fsync(::fileno(out)) == 0;
    // A close can still report a failed write, so it counts too.
    if (out && std::fclose(out) != 0) written = false;
    if (written) fs::rename(temporary, file, error);
    if (written && !error) return true;
    fs::remove(temporary, error);
    return false;
}

}  // namespace game
