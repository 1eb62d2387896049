#pragma once
// The persistent settings store: a few named integers, floats and texts that outlive the run
// (the saved level counter among them). Set* changes memory only; Save() writes the file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    /// Loads the file if present. A file that cannot be read or is not a valid settings file
    /// is reported, moved aside to "<file>.corrupt-N" and the store starts empty. Anything but
    /// a regular file at the path (a FIFO, a device, a folder) is reported and left in place,
    /// and the store starts empty. Temporary files of saves by processes that are gone are removed.
    explicit SettingsStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;

    /// Getters return the fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = "") const;

    void SetInt(std::string_view key, int value);
    /// A non-finite value cannot be written to the file: it is reported and the key kept as it was.
    void SetFloat(std::string_view key, float value);
    /// Text that is not valid UTF-8 cannot be written to the file: it is reported and the key
    /// kept as it was.
    void SetString(std::string_view key, std::string value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Replaces the file atomically: after a crash at any moment the file holds either the
    /// previous or the new complete content. On failure the error is logged, the previous file
    /// is left untouched and false is returned. The temporary file is named per process and per
    /// save, so stores of several processes may save into one folder.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void MoveAside(std::string_view problem);
    std::filesystem::path TemporaryFile() const;
    void RemoveLeftoverTemporaries() const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
