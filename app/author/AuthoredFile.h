#pragma once
// The scene or prefab file being edited: where it lies in the assets folder, its text and its
// JSON (keys in the order they are written). A change replaces the text of one value and keeps
// every other byte; the new text is written beside the file, checked, and renamed over it, so a
// failure at any point leaves the old file whole.
#include "app/author/JsonPath.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace author {

class AuthoredFile {
public:
    /// `given` is a path to the file (as typed, or relative to the assets folder); it must lie in
    /// the assets folder and be a scene (.scene.json) or a prefab (.prefab.json). Throws
    /// engine::AssetError.
    AuthoredFile(const std::filesystem::path& assets, const std::string& given);
    ~AuthoredFile();

    /// The path relative to the assets folder, e.g. "scenes/Posts.scene.json".
    const std::string& RelativePath() const { return _relative; }
    /// The file as the loader's messages name it.
    const std::string& DisplayPath() const { return _display; }
    bool IsPrefab() const { return _prefab; }
    const std::string& Text() const { return _text; }
    const nlohmann::ordered_json& Document() const { return *_document; }

    /// The file's text with the value at `path` written anew in the house style.
    std::string WithValue(const JsonPath& path, const nlohmann::ordered_json& value) const;

    /// Writes `text` to a temporary file beside this one, lets `check` read it (it is given the
    /// temporary file's path relative to the assets folder, and throws to refuse it), then
    /// renames it over the file. Throws engine::AssetError; the file is then unchanged.
    void Replace(const std::string& text, const std::function<void(const std::string& temporary)>& check) const;

private:
    std::filesystem::path _full;
    std::string _relative;
    std::string _display;
    bool _prefab = false;
    std::string _text;
    std::unique_ptr<nlohmann::ordered_json> _document;
};

}  // namespace author
