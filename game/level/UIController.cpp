#include "game/level/UIController.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/ManagerInstance.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelCounter.h"
#include "game/level/LevelManager.h"
#include "game/level/TextFeedbackManager.h"

#include <fmt/format.h>
#include <string>

namespace game {

engine::Ref<UIController> UIController::instance;

void UIController::Awake() {
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Messenger<>::AddListener(Message::OnEnemyDie, Callback<>(this, &UIController::OnEnemyDie));
}

void UIController::OnDestroy() {
    Messenger<>::RemoveListener(Message::OnEnemyDie, Callback<>(this, &UIController::OnEnemyDie));
}

void UIController::SetBaseHealthLeft(int lifePoints) {
    HealthBar->SetFillAmount(static_cast<float>(lifePoints) /
                             static_cast<float>(GameplayConfiguration::instance()->BaseHealthPoints));
}

void UIController::ShowProgress(int displayedLevel, int wavesStarted, int waveCount) {
    if (LevelTxt) LevelTxt->SetText(fmt::format("Level {}", displayedLevel));
    if (WaveTxt) WaveTxt->SetText(fmt::format("Wave {}/{}", wavesStarted, waveCount));
}

void UIController::ShowBossIncomingPanel() {
    if (auto* feedback = ManagerInstance::Get(TextFeedbackManager::instance, "TextFeedbackManager"))
        feedback->AddTextFeedback(GameplayConfiguration::instance()->bossText, 190, 2.5f);
}

void UIController::OnLevelWin() {
    if (_lost) return;
    LevelManager* manager = ManagerInstance::Get(LevelManager::instance, "LevelManager");
    if (!manager) return;
    int next = LevelCounter::AfterWin(manager->Level, LevelCounter::SceneCount());
    LevelCounter::Save(next);
    manager->Level = next;
    WinPanel->SetActive(true);
    _win = true;
}

void UIController::OnLevelLost() {
    if (_win) return;
    LostPanel->SetActive(true);
    _lost = true;
}

void UIController::OnEnemyDie() {
    if (_lost) return;
    ++_points;
    PointsTmp->SetText(std::to_string(_points));
}

void UIController::LoadNextLevel() {
    LevelManager* manager = ManagerInstance::Get(LevelManager::instance, "LevelManager");
    if (!manager) return;
    int sceneCount = LevelCounter::SceneCount();
    if (int moved = LevelCounter::SkipLaunchScene(manager->Level, sceneCount); moved != manager->Level) {
        manager->Level = moved;
        LevelCounter::Save(moved);
    }
    engine::Engine::Current().Scenes().LoadScene(LevelCounter::SceneOf(manager->Level, sceneCount));
}

void UIController::ReloadScene() {
    int scene = LevelCounter::SceneOf(LevelCounter::Saved(0), LevelCounter::SceneCount());
    engine::Engine::Current().Scenes().LoadScene(scene);
}

void UIController::Register(engine::TypeRegistry& types) {
    types.Component<UIController>("UIController")
        .Field("HealthBar", &UIController::HealthBar)
        .Field("LostPanel", &UIController::LostPanel)
        .Field("WinPanel", &UIController::WinPanel)
        .Field("PointsTmp", &UIController::PointsTmp)
        .Field("LevelTxt", &UIController::LevelTxt)
        .Field("WaveTxt", &UIController::WaveTxt)
        .Method("ShowBossIncomingPanel", &UIController::ShowBossIncomingPanel)
        .Method("OnLevelWin", &UIController::OnLevelWin)
        .Method("OnLevelLost", &UIController::OnLevelLost)
        .Method("LoadNextLevel", &UIController::LoadNextLevel)
        .Method("ReloadScene", &UIController::ReloadScene);
}

}  // namespace game
