/*
 * Reads a whole file into a string after checking its kind and size on the open descriptor, and
 * reports failures as runtime_error with a reason but no path. NotRegular gives the same verdict
 * on kind without opening the file.
 */
#include "engine/assets/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

std::string NotRegularText(mode_t mode) { return "it is " + KindOf(mode) + ", not a regular file"; }

}  // namespace

std::string AssetFile::NotRegular(const std::filesystem::path& file) {
    struct stat info {};
    // stat follows links, so a link is judged by its target. When stat fails there is no verdict,
    // and a later open reports the cause.
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
    return NotRegularText(info.st_mode);
}

std::string AssetFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) throw std::runtime_error("file not found");
        throw std::runtime_error(std::string("cannot open the file: ") + std::strerror(errno));
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the one read even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &info) != 0) throw std::runtime_error(std::string("cannot read the file: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(NotRegularText(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw std::runtime_error("the file is larger than the limit of " + std::to_string(maxBytes) + " bytes");
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; try again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw std::runtime_error(std::string("cannot read the file: ") + std::strerror(errno));
        if (count == 0) return bytes;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(count) > maxBytes)
            throw std::runtime_error("the file is larger than the limit of " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace engine
