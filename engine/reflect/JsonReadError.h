#pragma once
// Why a text is not acceptable JSON (JsonReader::Parse), without a file name: the caller knows
// the file and says what happens to it.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class JsonReadError : public std::runtime_error {
public:
    enum class Kind { Syntax, NumberOutOfRange, DuplicateKey, TooDeep };

    JsonReadError(Kind kind, std::string jsonPath, std::string message)
        : std::runtime_error(jsonPath.empty() ? message : jsonPath + ": " + message),
          _kind(kind),
          _jsonPath(std::move(jsonPath)),
          _message(std::move(message)) {}

    Kind GetKind() const { return _kind; }
    /// Where the fault is, e.g. "Waves[1].Troopers"; empty for a syntax error (the message
    /// gives its line and column instead).
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }

private:
    Kind _kind;
    std::string _jsonPath;
    std::string _message;
};

}  // namespace engine
