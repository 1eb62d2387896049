/*
 * Gathers the objects of all running loaded scenes into a new list, so callers loop over a
 * snapshot and not over the scenes' own containers.
 */
#include "engine/scene/FindObjects.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

std::vector<SceneObject*> AllSceneObjects() {
    std::vector<SceneObject*> objects;
    for (const auto& scene : Engine::Current().Scenes().LoadedScenes()) {
        if (!scene->IsRunning()) continue;
        for (SceneObject* object : scene->AllObjects()) objects.push_back(object);
    }
    return objects;
}

}  // namespace engine
