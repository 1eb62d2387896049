#include "engine/prefs/SettingsStore.h"

#include "engine/log/Log.h"
#include "engine/reflect/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// Owns a POSIX descriptor so every early return closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool Close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// A settings file holds a few dozen keys; anything far larger is not one.
constexpr off_t MaxFileBytes = 1 << 20;

enum class ReadResult { Read, Missing, NotRegular, TooLarge, Failed };

// What a path that is not a regular file holds, for the message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads only a regular file of sane size: a FIFO would block the open or the read, and a
// device such as /dev/zero would never end. `kind` names what stood there instead.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error,
                         std::string& kind) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // ENOTDIR: a part of the path is a file, so there is no settings file either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = ErrnoText();
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            kind = KindOf(info.st_mode);
            return ReadResult::NotRegular;
        }
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = ErrnoText();
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        kind = KindOf(info.st_mode);
        return ReadResult::NotRegular;
    }
    if (info.st_size > MaxFileBytes) return ReadResult::TooLarge;
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) return ReadResult::Read;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText();
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<size_t>(count));
        // The file may grow while it is read.
        if (text.size() > static_cast<size_t>(MaxFileBytes)) return ReadResult::TooLarge;
    }
}

// A temporary file of an earlier save: "<file>.tmp" (older games) or "<file>.tmp-<pid>-<n>".
// Returns the pid that wrote it, 0 for the older name, or nothing for another file.
std::optional<long> TemporaryOwner(const std::string& name, const std::string& prefix) {
    if (name == prefix) return 0;
    if (!name.starts_with(prefix + "-")) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(prefix.size() + 1);
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    long pid = 0;
    auto [end, parseError] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (parseError != std::errc() || end != rest.data() + dash || pid <= 0) return std::nullopt;
    return pid;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

std::string Described(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    std::string type = value.type_name();
    bool vowel = type.find_first_of("aeiou") == 0;
    return fmt::format("{} {}", vowel ? "an" : "a", type);
}

// The shortest decimal that reads back as the same float, so the file says 0.1 and not
// 0.10000000149011612.
double ShortestDouble(float value) {
    double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The writer rejects text that is not valid UTF-8; catching it when the value is set keeps
// every state of the store saveable.
bool IsWritableText(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

bool IsWritableKey(std::string_view key) {
    if (IsWritableText(key)) return true;
    LogError("Settings key \"{}\" is not valid UTF-8 and cannot be saved; value ignored", key);
    return false;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!IsWritableKey(key)) return;
    _values.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!IsWritableKey(key)) return;
    if (!std::isfinite(value)) {
        LogError("Settings key \"{}\" cannot hold {}, only a finite number; value ignored", key, value);
        return;
    }
    _values.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    if (!IsWritableKey(key)) return;
    if (!IsWritableText(value)) {
        LogError("Settings key \"{}\" cannot hold text that is not valid UTF-8; value ignored", key);
        return;
    }
    _values.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void SettingsStore::DeleteAll() { _values.clear(); }

std::filesystem::path SettingsStore::TemporaryFile() const {
    // Unique per process and per save, so two games sharing a data folder, or two stores in one
    // game, never write, rename or remove each other's temporary file.
    static std::atomic<unsigned long> saves{0};
    std::filesystem::path temporary = _file;
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), ++saves);
    return temporary;
}

void SettingsStore::RemoveLeftoverTemporaries() const {
    std::filesystem::path folder = _file.parent_path();
    if (folder.empty()) folder = ".";
    std::string prefix = _file.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::optional<long> owner = TemporaryOwner(entry.path().filename().string(), prefix);
        if (!owner) continue;
        // A live process may be in the middle of its save; only a dead one's file is left over.
        if (*owner != 0 && !(::kill(static_cast<pid_t>(*owner), 0) != 0 && errno == ESRCH)) continue;
        if (::unlink(entry.path().c_str()) == 0)
            LogInfo("Removed {}, left over from an interrupted save of the settings", entry.path().string());
    }
}

void SettingsStore::Load() {
    RemoveLeftoverTemporaries();

    std::string text;
    std::string error;
    std::string kind;
    switch (ReadWholeFile(_file, text, error, kind)) {
        case ReadResult::Missing: return;
        case ReadResult::NotRegular:
            LogError("Settings file {} is {}, not a regular file; left in place and starting with empty settings",
                     _file.string(), kind);
            return;
        case ReadResult::TooLarge:
            MoveAside(fmt::format("is too large to be a settings file (over {} bytes)", MaxFileBytes));
            return;
        case ReadResult::Failed: MoveAside(fmt::format("could not be read ({})", error)); return;
        case ReadResult::Read: break;
    }

    nlohmann::json document;
    try {
        document = JsonReader::Parse(text);
    } catch (const JsonReadError& fault) {
        // The settings are one flat object, so a fault's JSON path is the key.
        switch (fault.GetKind()) {
            case JsonReadError::Kind::DuplicateKey:
                MoveAside(fmt::format("is corrupt (key \"{}\" appears twice)", fault.JsonPath()));
                break;
            case JsonReadError::Kind::NumberOutOfRange:
                MoveAside(fmt::format("is corrupt (key \"{}\" holds a number out of range)", fault.JsonPath()));
                break;
            default: MoveAside(fmt::format("is corrupt ({})", fault.Message())); break;
        }
        return;
    }
    if (!document.is_object()) {
        MoveAside(fmt::format("is corrupt (the top level is {}, not an object)", Described(document)));
        return;
    }

    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                   : value.get<std::int64_t>() >= INT_MIN &&
                                                         value.get<std::int64_t>() <= INT_MAX;
            if (!fits) {
                MoveAside(fmt::format("is corrupt (key \"{}\" holds a number out of range)", key));
                return;
            }
            values.emplace(key, value.get<int>());
        } else if (value.is_number_float()) {
            float number = static_cast<float>(value.get<double>());
            if (!std::isfinite(number)) {
                MoveAside(fmt::format("is corrupt (key \"{}\" holds a number out of range)", key));
                return;
            }
            values.emplace(key, number);
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            values.emplace(key, value.get<bool>() ? 1 : 0);  // a hand-edited "Mute": true
        } else {
            // One value the store cannot hold costs that key only, never the saved level.
            LogWarning("Settings file {}: key \"{}\" holds {}, neither a number nor a string; it is ignored",
                       _file.string(), key, Described(value));
        }
    }
    _values = std::move(values);
}

void SettingsStore::MoveAside(std::string_view problem) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = _file;
        aside += fmt::format(".corrupt-{}", n);
        // RENAME_NOREPLACE makes "never overwrite an earlier copy" hold even against a racing
        // process; file systems without it get the check-then-rename fallback.
        int result = ::renameat2(AT_FDCWD, _file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            if (::access(aside.c_str(), F_OK) == 0)
                errno = EEXIST;
            else if (errno == ENOENT)
                result = ::rename(_file.c_str(), aside.c_str());
        }
        if (result == 0) {
            LogError("Settings file {} {}; kept as {} and starting with empty settings", _file.string(), problem,
                     aside.string());
            return;
        }
        if (errno != EEXIST) {
            LogError("Settings file {} {}; it could not be kept aside ({}) and settings start empty", _file.string(),
                     problem, ErrnoText());
            return;
        }
    }
}

bool SettingsStore::Save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value))
            document[key] = *number;
        else if (const float* real = std::get_if<float>(&value))
            document[key] = ShortestDouble(*real);
        else
            document[key] = std::get<std::string>(value);
    }
    std::string text = document.dump(2) + "\n";

    std::filesystem::path temporary = TemporaryFile();
    auto fail = [&](const std::string& reason) {
        ::unlink(temporary.c_str());
        LogError("Settings file {} could not be saved ({}); the file on disk is unchanged", _file.string(), reason);
        return false;
    };
    // Whatever else stands at the path (a FIFO, a device, a folder) is not ours to replace.
    struct stat existing {};
    if (::stat(_file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return fail(fmt::format("it is {}, not a regular file", KindOf(existing.st_mode)));

    std::filesystem::path folder = _file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(fmt::format("cannot create the folder {}: {}", folder.string(), ec.message()));

    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return fail(fmt::format("cannot create {}: {}", temporary.string(), ErrnoText()));
    if (!WriteAll(fd.Get(), text)) return fail(fmt::format("cannot write {}: {}", temporary.string(), ErrnoText()));
    if (::fsync(fd.Get()) != 0) return fail(fmt::format("cannot flush {}: {}", temporary.string(), ErrnoText()));
    if (!fd.Close()) return fail(fmt::format("cannot close {}: {}", temporary.string(), ErrnoText()));
    if (::rename(temporary.c_str(), _file.c_str()) != 0)
        return fail(fmt::format("cannot rename {} over it: {}", temporary.string(), ErrnoText()));

    // Without this the rename itself may be lost on power failure.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0 || (::fsync(folderFd.Get()) != 0 && errno != EINVAL)) {
        LogError("Settings file {} was replaced but its folder could not be flushed ({}); the change may not "
                 "survive a power failure",
                 _file.string(), ErrnoText());
        return false;
    }
    return true;
}

}  // namespace engine
