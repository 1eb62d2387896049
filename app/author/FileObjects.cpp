/*
 * Walks a file's JSON and its loaded objects side by side and records, for each object reached,
 * where the file writes it. The constructor starts at the roots, Written follows an entry and its
 * "children", and FromPrefab takes over for objects a prefab instance brings, which have no entry
 * of their own. Both record through Add, which keeps the list and the pointer index in step. Find
 * and Matching only read what the constructor gathered.
 */
#include "app/author/FileObjects.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace author {

FileObjects::FileObjects(const nlohmann::ordered_json& document, bool prefabFile, const std::vector<engine::SceneObject*>& roots,
                         engine::AssetDatabase& assets)
    : _assets(assets) {
    if (prefabFile) {
        // In a prefab file the whole document is the root object's entry, so its path is the empty
        // one.
        Written(document, *roots.at(0), JsonPath(), "");
        return;
    }
    const JsonPath objects = JsonPath().Key("objects");
    const auto& entries = document.at("objects");
    // Entries and roots are paired by position alone, so differing counts would attach objects to
    // the wrong entries.
    if (entries.size() != roots.size()) throw std::logic_error("the loaded scene does not match its file");
    for (size_t i = 0; i < entries.size(); ++i) Written(entries[i], *roots[i], objects.Index(i), "");
}

void FileObjects::Add(FileObject object) {
    // The index is taken before the push, when the size is still the position the object is about
    // to get.
    _index[object.object] = _objects.size();
    _objects.push_back(std::move(object));
}

void FileObjects::Written(const nlohmann::ordered_json& entry, engine::SceneObject& object, const JsonPath& path,
                          const std::string& parent) {
    const std::string names = parent.empty() ? object.Name() : parent + "/" + object.Name();
    const engine::Transform& transform = object.GetTransform();
    // An instance's own children come first, as the loader clones them from the template;
    // the entry's "children" follow them.
    int fromPrefab = 0;
    if (entry.contains("prefab")) {
        std::string prefab = entry["prefab"].get<std::string>();
        Add({&object, path, names, prefab, true});
        fromPrefab = _assets.GetPrefab(prefab).GetTransform().ChildCount();
        for (int i = 0; i < fromPrefab; ++i) FromPrefab(transform.GetChild(i)->GetSceneObject(), path, names, prefab);
    } else {
        Add({&object, path, names, "", true});
    }
    if (!entry.contains("children")) return;
    const auto& children = entry["children"];
    // With 2 children from the prefab and 3 written ones the object must have 5, and children[0]
    // is then child 2. A mismatch would shift each later pairing.
    if (transform.ChildCount() != fromPrefab + static_cast<int>(children.size()))
        throw std::logic_error("the loaded object '" + names + "' does not match its entry");
    for (size_t i = 0; i < children.size(); ++i)
        Written(children[i], transform.GetChild(fromPrefab + static_cast<int>(i))->GetSceneObject(),
                path.Key("children").Index(i), names);
}

// The whole subtree gets the instance's path and prefab name, however deep it goes, while the
// names keep growing with each level.
void FileObjects::FromPrefab(engine::SceneObject& object, const JsonPath& instance, const std::string& parent,
                             const std::string& prefab) {
    const std::string names = parent + "/" + object.Name();
    Add({&object, instance, names, prefab, false});
    for (engine::Transform* child : object.GetTransform().Children())
        FromPrefab(child->GetSceneObject(), instance, names, prefab);
}

// The pointer leads into _objects, so it is good only as long as this FileObjects lives.
const FileObject* FileObjects::Find(const engine::SceneObject& object) const {
    auto it = _index.find(&object);
    return it == _index.end() ? nullptr : &_objects[it->second];
}

std::vector<const FileObject*> FileObjects::Matching(std::string_view names) const {
    std::vector<const FileObject*> found;
    for (const FileObject& object : _objects) {
        std::string_view full = object.names;
        // The character before the match must be a slash, so that only whole names count: in
        // "Table/Left Post", "Left Post" has the slash at 15 - 9 - 1 = 5 before it, but "Post" has
        // a space. Comparing the sizes first keeps that subtraction from wrapping.
        if (full == names || (full.size() > names.size() && full.ends_with(names) && full[full.size() - names.size() - 1] == '/'))
            found.push_back(&object);
    }
    return found;
}

}  // namespace author
