#include "game/core/ManagerInstance.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

/// A scene the error was logged in. Scene objects may be reused at the same address, so the
/// scene is also recognised by its first root object, which goes with it when it unloads.
struct Reported {
    std::string kind;
    const engine::Scene* scene;
    engine::Ref<engine::SceneObject> root;
};

std::vector<Reported>& ReportedKinds() {
    static std::vector<Reported> reported;
    return reported;
}

engine::SceneObject* FirstRoot(const engine::Scene& scene) {
    return scene.Roots().empty() ? nullptr : &scene.Roots().front()->GetSceneObject();
}

}  // namespace

void ManagerInstance::ReportMissing(std::string_view kind) {
    const engine::Scene& scene = engine::Engine::Current().Scenes().GetActiveScene();
    engine::SceneObject* root = FirstRoot(scene);
    std::vector<Reported>& reported = ReportedKinds();
    auto entry = std::find_if(reported.begin(), reported.end(), [&](const Reported& r) { return r.kind == kind; });
    if (entry == reported.end()) entry = reported.insert(reported.end(), {std::string(kind), nullptr, nullptr});
    else if (entry->scene == &scene && entry->root.Get() == root) return;
    entry->scene = &scene;
    entry->root = root;
    engine::LogError("The scene \"{}\" has no {}: calls to it are dropped", scene.Name(), kind);
}

}  // namespace game
