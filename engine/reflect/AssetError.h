#pragma once
// An error in an asset file (scene, prefab, configuration, build list): it names the file and
// the JSON path of the fault, e.g. "assets/scenes/Launch.scene.json: objects[2].components[0].Level:
// expected an integer, got a string".
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string jsonPath, std::string message);

    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _message;
};

}  // namespace engine
