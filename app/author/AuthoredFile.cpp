/*
 * Holds one scene or prefab file as raw text and as parsed JSON, and replaces it on the disk. The
 * constructor finds the file, makes sure it lies in the assets folder, then reads and parses it
 * once. WithValue only builds a new text, and Replace writes the text it is given. Neither updates
 * the members, so the text and document stay as they were read, and a second WithValue starts from
 * that first state again.
 */
#include "app/author/AuthoredFile.h"

#include "app/author/JsonSpanFinder.h"
#include "app/author/JsonStyle.h"
#include "engine/reflect/AssetError.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace author {
namespace fs = std::filesystem;
namespace {

bool EndsWith(const std::string& text, std::string_view ending) {
    // The length is tested first; for a text shorter than the ending the subtraction would wrap
    // round to a huge position.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Any later system call may overwrite errno, so callers take this text before they close or unlink
// anything.
std::string ErrnoText() { return std::strerror(errno); }

/// Writes all of `text` to `file` with the given permissions and flushes it to the disk.
bool WriteDurably(const fs::path& file, const std::string& text, mode_t mode, std::string& error) {
    // O_TRUNC empties a temporary file that an interrupted run may have left behind.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + ErrnoText();
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than it was offered: if 4096 of 10000 go out, the next call
    // offers the remaining 5904. EINTR means a signal came before any byte was written, so the
    // call is simply repeated.
    while (written < text.size()) {
        ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = "cannot write " + file.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(count);
    }
    // Replace renames this file over the old one next. Without the flush, a power failure could
    // leave the new name pointing at data that never reached the disk.
    if (::fsync(fd) != 0) {
        error = "cannot flush " + file.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    // Some write errors are reported only on closing, so this result counts too.
    if (::close(fd) != 0) {
        error = "cannot close " + file.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

AuthoredFile::AuthoredFile(const fs::path& assets, const std::string& given) {
    fs::path file = given;
    // The path as typed has precedence; the assets folder is tried only if nothing exists there.
    if (!fs::exists(file) && fs::exists(assets / given)) file = assets / given;
    if (!fs::is_regular_file(file))
        throw engine::AssetError(given, "", "file not found (nor in the assets folder " + assets.string() + ")");
    // Both paths are made canonical first, so links and ".." are resolved before they are
    // compared. With assets in /a/assets, the file /a/other/x gives "../other/x", and the leading
    // ".." shows that it lies outside.
    fs::path relative = fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(assets));
    if (relative.empty() || *relative.begin() == "..")
        throw engine::AssetError(
            given, "", "the file is not in the assets folder " + assets.string() + " (choose the folder with --assets)");
    _full = fs::weakly_canonical(file);
    _relative = relative.generic_string();
    _display = (assets / relative).string();
    if (EndsWith(_relative, ".prefab.json")) _prefab = true;
    else if (!EndsWith(_relative, ".scene.json"))
        throw engine::AssetError(_display, "", "not a scene (.scene.json) or prefab (.prefab.json) file");

    std::ifstream in(_full, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw engine::AssetError(_display, "", "file unreadable");
    _text = text.str();
    try {
        // The arguments after the text mean no callback, throw on a syntax error, and skip
        // comments in the JSON.
        _document = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(_text, nullptr, true, true));
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw engine::AssetError(_display, "", std::string("invalid JSON: ") + error.what());
    }
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
AuthoredFile::~AuthoredFile() = default;

std::string AuthoredFile::WithValue(const JsonPath& path, const nlohmann::ordered_json& value) const {
    JsonSpanFinder::Span span = JsonSpanFinder(_text).Find(path);
    // The new lines are indented like the line the value starts on.
    size_t lineStart = _text.rfind('\n', span.begin);
    // A value on the first line has no newline before it, so its line starts at 0.
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    // For a line of four spaces followed by "children": [ the indent is 4 and the value starts at
    // column 16. JsonStyle is given both numbers.
    size_t indent = _text.find_first_not_of(" \t", lineStart) - lineStart;
    std::string written = JsonStyle::Format(value, indent, span.begin - lineStart);
    return _text.substr(0, span.begin) + written + _text.substr(span.end);
}

void AuthoredFile::Replace(const std::string& text, const std::function<void(const std::string& temporary)>& check) const {
    // Lies in the same folder as the file, so the rename stays within one file system and swaps
    // the file in a single step.
    const fs::path temporary = _full.string() + ".tmp";
    const std::string temporaryRelative = _relative + ".tmp";
    struct stat status {};
    // The new file takes over the permission bits of the old one; 0644 is used if they cannot be
    // read.
    mode_t mode = ::stat(_full.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0644;
    std::string error;
    if (!WriteDurably(temporary, text, mode, error)) {
        ::unlink(temporary.c_str());
        throw engine::AssetError(_display, "", error + "; the file is unchanged");
    }
    // The check runs on the temporary file on the disk, so it sees the very bytes that are about
    // to be renamed. Whatever it throws removes the temporary file and goes on to the caller, with
    // the old file untouched.
    try {
        check(temporaryRelative);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), _full.c_str()) != 0) {
        error = ErrnoText();
        ::unlink(temporary.c_str());
        throw engine::AssetError(_display, "",
                                 "cannot rename " + temporary.string() + " over it: " + error + "; the file is unchanged");
    }
    // Without this the rename itself may be lost on a power failure; the file is written either way.
    int folder = ::open(_full.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace author
