/*
 * Builds the full what() text once and keeps its three parts for the accessors.
 */
#include "engine/reflect/AssetError.h"

namespace engine {

static std::string Describe(const std::string& file, const std::string& jsonPath, const std::string& message) {
    std::string text = file;
    if (!jsonPath.empty()) text += ": " + jsonPath;
    return text + ": " + message;
}

// The base class is initialised before the members, so Describe reads the strings before they are
// moved from.
AssetError::AssetError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(Describe(file, jsonPath, message)),
      _file(std::move(file)),
      _jsonPath(std::move(jsonPath)),
      _message(std::move(message)) {}

}  // namespace engine
