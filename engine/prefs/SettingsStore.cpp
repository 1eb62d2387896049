#include "engine/prefs/SettingsStore.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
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

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // ENOTDIR: a part of the path is a file, so there is no settings file either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        error = ErrnoText();
        return ReadResult::Failed;
    }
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
    }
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

// The same line and column the parser counts: the line of the last character read and the
// number of characters read on it.
std::string PlaceOf(const std::string& text, size_t byte) {
    size_t end = std::min(byte, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    size_t column = byte - lineStart;
    return fmt::format("line {}, column {}", line, column);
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
    std::filesystem::path temporary = _file;
    temporary += ".tmp";
    return temporary;
}

void SettingsStore::Load() {
    std::filesystem::path temporary = TemporaryFile();
    if (::unlink(temporary.c_str()) == 0)
        LogInfo("Removed {}, left over from an interrupted save of the settings", temporary.string());

    std::string text;
    std::string error;
    switch (ReadWholeFile(_file, text, error)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed: MoveAside(fmt::format("could not be read ({})", error)); return;
        case ReadResult::Read: break;
    }

    // Keys are watched while parsing: a repeated key would silently lose a value, and the key
    // being read names the place of a number too large to parse.
    std::string duplicate;
    std::string lastKey;
    std::set<std::string> keys;
    nlohmann::json::parser_callback_t watchKeys = [&](int depth, nlohmann::json::parse_event_t event,
                                                      nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1) {
            lastKey = parsed.get<std::string>();
            if (duplicate.empty() && !keys.insert(lastKey).second) duplicate = lastKey;
        }
        return true;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, watchKeys, true, true);
    } catch (const nlohmann::json::parse_error& parseError) {
        MoveAside(fmt::format("is corrupt (syntax error at {})", PlaceOf(text, parseError.byte)));
        return;
    } catch (const nlohmann::json::out_of_range&) {
        MoveAside(lastKey.empty() ? std::string("is corrupt (a number is out of range)")
                                  : fmt::format("is corrupt (key \"{}\" holds a number out of range)", lastKey));
        return;
    }
    if (!document.is_object()) {
        MoveAside(fmt::format("is corrupt (the top level is {}, not an object)", Described(document)));
        return;
    }
    if (!duplicate.empty()) {
        MoveAside(fmt::format("is corrupt (key \"{}\" appears twice)", duplicate));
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
        } else {
            MoveAside(fmt::format("is corrupt (key \"{}\" holds {}, neither a number nor a string)", key,
                                  Described(value)));
            return;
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
