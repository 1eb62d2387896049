#pragma once
// Where each object of a loaded scene or prefab file is written in that file. Objects of the
// file's own entries map to them one to one; a prefab instance's root and the objects it brings
// from its prefab are marked with the prefab, since editing them means editing the prefab's
// own file. Objects are named by their path of names from the file's root ("Table/Left Post").
#include "app/author/JsonPath.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class AssetDatabase;
class SceneObject;
}  // namespace engine

namespace author {

struct FileObject {
    engine::SceneObject* object;
    /// The object's entry; for an object that comes with a prefab instance, the instance's entry.
    JsonPath entry;
    /// The names from the file's root, e.g. "Table/Left Post".
    std::string names;
    /// The prefab of the instance the object belongs to (its root included), or empty for an
    /// object written in the file itself.
    std::string prefab;
    /// The entry is the object's own (false for the objects a prefab instance brings).
    bool ownEntry;
};

class FileObjects {
public:
    /// `roots` are the file's root objects as loaded (a prefab file has one), in file order.
    FileObjects(const nlohmann::ordered_json& document, bool prefabFile, const std::vector<engine::SceneObject*>& roots,
                engine::AssetDatabase& assets);

    const std::vector<FileObject>& All() const { return _objects; }
    /// The entry of an object of the file (null for any other object).
    const FileObject* Find(const engine::SceneObject& object) const;
    /// The objects whose path of names is `names` or ends with it: "Left Post" is any object of
    /// that name, "Table/Left Post" one of that name below an object named "Table".
    std::vector<const FileObject*> Matching(std::string_view names) const;

private:
    void Written(const nlohmann::ordered_json& entry, engine::SceneObject& object, const JsonPath& path,
                 const std::string& parent);
    void FromPrefab(engine::SceneObject& object, const JsonPath& instance, const std::string& parent, const std::string& prefab);
    void Add(FileObject object);

    engine::AssetDatabase& _assets;
    std::vector<FileObject> _objects;
    std::unordered_map<const engine::SceneObject*, size_t> _index;
};

}  // namespace author
