/*
 * Reports scene faults at the JSON path of the object concerned.
 */
#include "engine/assets/BuiltScene.h"

#include "engine/reflect/AssetError.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Objects without a recorded path use their nearest recorded ancestor's; with none, the path is
// empty.
std::string BuiltScene::JsonPath(const SceneObject& object) const {
    for (const SceneObject* at = &object; at; at = at->ParentObject())
        if (auto found = _objectPaths.find(at); found != _objectPaths.end()) return found->second;
    return "";
}

void BuiltScene::Fail(const SceneObject& object, const std::string& message) const {
    throw AssetError(_file, JsonPath(object), message);
}

}  // namespace engine
