/*
 * Builds a menu of scene buttons from the build list and loads the scene whose button is pressed.
 * Awake makes the object outlast scene changes and fills the panel once; the buttons then call
 * LoadScene with the name they captured. Both LoadScene overloads fold the menu, start an
 * asynchronous load and hand it to the LoadAsync coroutine, which decides when the scene may
 * activate. Whether the menu is open is not stored but read from the panel's active flag.
 */
#include "game/level/SceneSelector.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr std::string_view SceneFileExtension = ".scene.json";
}

engine::Ref<SceneSelector> SceneSelector::instance;

void SceneSelector::Awake() {
    instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(GetSceneObject());
    FindAllScenes();
}

// A path without a slash works too: find_last_of gives npos, adding 1 wraps it to 0, and the whole
// string is kept. A name without the scene extension is left as it is.
std::string SceneSelector::SceneNameOf(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    if (name.ends_with(SceneFileExtension)) name.remove_suffix(SceneFileExtension.size());
    return std::string(name);
}

void SceneSelector::FindAllScenes() {
    const auto& build = engine::Engine::Current().Scenes().BuildList();
    // Starting at 1 leaves out the launch scene, and the label index below is shifted by the same
    // amount.
    const int first = includeCurrentScene ? 0 : 1;
    for (int i = first; i < static_cast<int>(build.size()); ++i) {
        const std::string& path = build[static_cast<size_t>(i)].path;
        engine::LogInfo("Scene " + std::to_string(i) + " " + path);
        std::string sceneName = SceneNameOf(path);

        engine::SceneObject& button = engine::Instantiate(*loadChallengeButton_prefab, &buttonsPanel->GetTransform());
        if (auto* clickable = button.GetComponent<engine::Button>()) {
            // The listener keeps its own copy of the name, as the loop's string is gone by the
            // time of a click, and tests its Ref in case the selector has been destroyed.
            clickable->OnClick.AddListener([self = engine::Ref<SceneSelector>(this), sceneName] {
                if (self) self->LoadScene(sceneName);
            });
        }
        if (auto* label = button.GetComponentInChildren<engine::Text>()) {
            // With the launch scene left out, build index 3 takes levelNames[2]. The list needs an
            // entry for every listed scene, since at() throws std::out_of_range on a missing one.
            label->SetText(diffrentLevelNames ? levelNames.at(static_cast<size_t>(i - first)) : sceneName);
        }
    }
}

void SceneSelector::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) ToggleMenu();
}

bool SceneSelector::IsMenuShown() const { return buttonsPanel && buttonsPanel->GetSceneObject().ActiveSelf(); }

void SceneSelector::ToggleMenu() {
    if (buttonsPanel) buttonsPanel->GetSceneObject().SetActive(!IsMenuShown());
}

// The chosen scene gets the whole screen: the column folds away.
void SceneSelector::LoadScene(std::string sceneName) {
    if (IsMenuShown()) ToggleMenu();
    engine::LogInfo("Scene load : " + sceneName);
    // The name is used for the load first and moved into the coroutine afterwards. When no
    // operation comes back, nothing is started.
    if (auto operation = engine::Engine::Current().Scenes().LoadSceneAsync(sceneName, loadSceneMode))
        StartCoroutine(LoadAsync(std::move(operation), std::move(sceneName)));
}

void SceneSelector::LoadScene(int sceneIndex) {
    if (IsMenuShown()) ToggleMenu();
    engine::LogInfo("Scene load : " + std::to_string(sceneIndex));
    if (auto operation = engine::Engine::Current().Scenes().LoadSceneAsync(sceneIndex, loadSceneMode))
        StartCoroutine(LoadAsync(std::move(operation), std::to_string(sceneIndex)));
}

// The parameters are taken by value because the coroutine runs on over later frames, after
// LoadScene has returned.
engine::Routine SceneSelector::LoadAsync(std::shared_ptr<engine::AsyncOperation> operation, std::string label) {
    constexpr float animTime = 0.5f;
    float timer = 0;
    operation->SetAllowSceneActivation(false);
    // Activation is held back until progress reaches 0.9 and half a second has passed. A load that
    // is ready after 0.2 seconds thus still waits for the timer, while one that takes 3 seconds
    // activates as soon as it is ready. The loop then goes on until the operation is done.
    while (!operation->IsDone() || timer < animTime) {
        timer += engine::Time::DeltaTime();
        if (operation->Progress() >= 0.9f && timer >= animTime) operation->SetAllowSceneActivation(true);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    engine::LogInfo(label + " Scene loaded");
}

void SceneSelector::UnloadGarageScene() { engine::Engine::Current().Scenes().UnloadSceneAsync("GarageScene"); }

void SceneSelector::Register(engine::TypeRegistry& types) {
    // LoadScene is overloaded, so its template arguments pick the version taking a string.
    types.Component<SceneSelector>("SceneSelector")
        .Field("loadSceneMode", &SceneSelector::loadSceneMode)
        .Field("includeCurrentScene", &SceneSelector::includeCurrentScene)
        .Field("loadChallengeButton_prefab", &SceneSelector::loadChallengeButton_prefab)
        .Field("buttonsPanel", &SceneSelector::buttonsPanel)
        .Field("diffrentLevelNames", &SceneSelector::diffrentLevelNames)
        .Field("levelNames", &SceneSelector::levelNames)
        .Method("FindAllScenes", &SceneSelector::FindAllScenes)
        .Method<SceneSelector, std::string>("LoadScene", &SceneSelector::LoadScene)
        .Method("UnloadGarageScene", &SceneSelector::UnloadGarageScene)
        .Method("ToggleMenu", &SceneSelector::ToggleMenu);
}

}  // namespace game
