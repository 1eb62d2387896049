#pragma once
// A testing aid: a menu with one button per scene of the build that loads the chosen scene in
// the background. The selector survives scene loads, so its menu stays usable in every scene.
// Out of its own scene the column folds away (to a small "Scenes" tab, which opens it again, as
// does F1), so it never covers the table.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AsyncOperation;
class RectTransform;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class SceneSelector : public engine::Component {
public:
    /// The last selector created.
    static engine::Ref<SceneSelector> instance;

    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    /// List the launch scene (build index 0) too.
    bool includeCurrentScene = false;
    /// A button with a text label somewhere below it.
    engine::Ref<engine::SceneObject> loadChallengeButton_prefab;
    /// Receives the buttons, in build order (a layout group on it arranges them).
    engine::Ref<engine::RectTransform> buttonsPanel;
    /// Label the buttons from levelNames instead of the scene names.
    bool diffrentLevelNames = false;
    std::vector<std::string> levelNames;

    void FindAllScenes();
    void LoadScene(std::string sceneName);
    void LoadScene(int sceneIndex);
    /// Shows or folds the column of buttons.
    void ToggleMenu();
    bool IsMenuShown() const;
    /// Unloads the scene named "GarageScene" and everything in it.
    void UnloadGarageScene();

    /// The scene name a build path stands for: "scenes/Level_03.scene.json" gives "Level_03".
    static std::string SceneNameOf(std::string_view path);

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    /// Waits until the load may activate (no sooner than half a second), then reports it.
    engine::Routine LoadAsync(std::shared_ptr<engine::AsyncOperation> operation, std::string label);
};

}  // namespace game
