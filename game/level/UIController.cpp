/*
 * Keeps the level's counts and shows them, then closes the level with a win or a lost panel.
 * Kills, breaches and lost balls arrive as Messenger events, health and wave progress are pushed
 * in by callers, and the ball count is polled in Update. Results gathers the counts for whichever
 * end panel opens. The _win and _lost flags shut each other out, so the first outcome stands. The
 * saved level counter links a win to the scene that the panel buttons load next.
 */
#include "game/level/UIController.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/ManagerInstance.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelCounter.h"
#include "game/level/LevelManager.h"
#include "game/level/ResultsPanel.h"
#include "game/level/TextFeedbackManager.h"
#include "game/table/BallsManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace game {

namespace {
Callback<> DieListener(UIController* ui) { return {ui, &UIController::OnEnemyDie}; }
Callback<> BreachListener(UIController* ui) { return {ui, &UIController::OnEnemyReachedBase}; }
Callback<engine::SceneObject*> LostListener(UIController* ui) { return {ui, &UIController::OnBallLost}; }

// Needs the configuration to exist, since the pointer is used unchecked.
int MaxHealth() { return GameplayConfiguration::instance()->BaseHealthPoints; }
// Shared by PrepareBossFeedback and ShowBossIncomingPanel, so the glyphs made ready are those for
// the size later shown. With the banner's default FontScale, 190 becomes 104.5 before fitting.
constexpr float BOSS_FEEDBACK_FONT_SIZE = 190;
constexpr float BOSS_FEEDBACK_TIME = 2.5f;
}  // namespace

engine::Ref<UIController> UIController::instance;

void UIController::Awake() {
    // A second controller destroys its own object and returns before subscribing. _subscribed then
    // stays false, so its OnDestroy removes nothing and events are not counted twice.
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Messenger<>::AddListener(Message::OnEnemyDie, DieListener(this));
    Messenger<>::AddListener(Message::OnEnemyReachedBase, BreachListener(this));
    Messenger<engine::SceneObject*>::AddListener(Message::OnBallLost, LostListener(this));
    _subscribed = true;
}

void UIController::Start() {
    for (engine::SceneObject* panel : {WinPanel.Get(), LostPanel.Get()})
        if (panel) panel->AwakenHidden();
}

void UIController::OnDestroy() {
    if (!_subscribed) return;
    Messenger<>::RemoveListener(Message::OnEnemyDie, DieListener(this));
    Messenger<>::RemoveListener(Message::OnEnemyReachedBase, BreachListener(this));
    Messenger<engine::SceneObject*>::RemoveListener(Message::OnBallLost, LostListener(this));
    _subscribed = false;
}

void UIController::Update() {
    // The balls manager keeps its list; the label changes only when the count does.
    BallsManager* balls = BallsManager::instance.Get();
    // _ballsShown starts at the largest size_t, which no real count equals, so the first pass
    // writes the label even for zero balls.
    if (!balls || !BallsTxt || balls->ballGos.size() == _ballsShown) return;
    _ballsShown = balls->ballGos.size();
    BallsTxt->SetText(std::to_string(_ballsShown));
}

void UIController::SetBaseHealthLeft(int lifePoints) {
    _baseHP = lifePoints;
    // The casts avoid integer division: 12 of 15 gives 0.8, where whole numbers would give 0.
    // HealthBar must be set, unlike the label.
    HealthBar->SetFillAmount(static_cast<float>(lifePoints) / static_cast<float>(MaxHealth()));
    // A last hit can take the health below zero; the label then reads "0/15", not a negative
    // number.
    if (HealthTxt) HealthTxt->SetText(fmt::format("{}/{}", std::max(lifePoints, 0), MaxHealth()));
}

void UIController::ShowProgress(int displayedLevel, int wavesStarted, int waveCount) {
    if (LevelTxt) LevelTxt->SetText(fmt::format("Level {}", displayedLevel));
    if (WaveTxt) WaveTxt->SetText(fmt::format("Wave {}/{}", wavesStarted, waveCount));
}

void UIController::ShowBossIncomingPanel() {
    if (auto* feedback = ManagerInstance::Get(TextFeedbackManager::instance, "TextFeedbackManager"))
        feedback->AddBossFeedback(GameplayConfiguration::instance()->bossText, BOSS_FEEDBACK_FONT_SIZE, BOSS_FEEDBACK_TIME);
}

void UIController::PrepareBossFeedback() const {
    TextFeedbackManager* feedback = TextFeedbackManager::instance.Get();
    if (GameplayConfiguration* configuration = GameplayConfiguration::instance(); feedback && configuration)
        feedback->Prepare(configuration->bossText, BOSS_FEEDBACK_FONT_SIZE, true);
}

LevelResults UIController::Results() const {
    // A negative value means no health has been reported yet and counts as full, so a base that
    // was never hit earns its stars for full health.
    const int health = _baseHP < 0 ? MaxHealth() : _baseHP;
    return {_points, _breaches, _ballsLost, engine::Time::TimeSinceLevelLoad(), LevelResults::StarsFor(health, MaxHealth())};
}

void UIController::OnLevelWin() {
    // A win after a loss is ignored, so it cannot move the saved counter on.
    if (_lost) return;
    LevelManager* manager = ManagerInstance::Get(LevelManager::instance, "LevelManager");
    if (!manager) return;
    // The next level is worked out from the current one, then both saved and put in the manager.
    // LoadNextLevel reads the manager's number and ReloadScene the saved one, so the two must
    // agree.
    int next = LevelCounter::AfterWin(manager->Level, LevelCounter::SceneCount());
    LevelCounter::Save(next);
    manager->Level = next;
    // The numbers are filled in before the panel is switched on.
    if (ResultsPanel* results = WinResults.Get()) results->Show(Results());
    WinPanel->SetActive(true);
    _win = true;
}

void UIController::OnLevelLost() {
    if (_win) return;
    if (ResultsPanel* results = LostResults.Get()) {
        LevelResults shown = Results();
        // Set outright because Results() takes a health below zero for one not yet reported and
        // would rate it as full.
        shown.stars = 0;
        results->Show(shown);
    }
    LostPanel->SetActive(true);
    _lost = true;
}

void UIController::OnEnemyDie() {
    // Only a loss stops the count; kills after a win still add up.
    if (_lost) return;
    ++_points;
    PointsTmp->SetText(std::to_string(_points));
}

void UIController::OnEnemyReachedBase() {
    if (_lost) return;
    ++_breaches;
    if (BreachesTxt) BreachesTxt->SetText(std::to_string(_breaches));
}

void UIController::OnBallLost(engine::SceneObject*) {
    if (!_lost) ++_ballsLost;
}

void UIController::LoadNextLevel() {
    LevelManager* manager = ManagerInstance::Get(LevelManager::instance, "LevelManager");
    if (!manager) return;
    int sceneCount = LevelCounter::SceneCount();
    // The manager's number may fall on the launch scene. When SkipLaunchScene moves it, the new
    // number is saved too, so a later ReloadScene opens the same level; an unchanged number is not
    // written again.
    if (int moved = LevelCounter::SkipLaunchScene(manager->Level, sceneCount); moved != manager->Level) {
        manager->Level = moved;
        LevelCounter::Save(moved);
    }
    engine::Engine::Current().Scenes().LoadScene(LevelCounter::SceneOf(manager->Level, sceneCount));
}

void UIController::ReloadScene() {
    // Goes by the saved counter, not the manager's level. OnLevelLost leaves that counter alone,
    // so a loss does not change which scene this loads.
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
        .Field("HealthTxt", &UIController::HealthTxt)
        .Field("BreachesTxt", &UIController::BreachesTxt)
        .Field("BallsTxt", &UIController::BallsTxt)
        .Field("WinResults", &UIController::WinResults)
        .Field("LostResults", &UIController::LostResults)
        .Method("ShowBossIncomingPanel", &UIController::ShowBossIncomingPanel)
        .Method("OnLevelWin", &UIController::OnLevelWin)
        .Method("OnLevelLost", &UIController::OnLevelLost)
        .Method("LoadNextLevel", &UIController::LoadNextLevel)
        .Method("ReloadScene", &UIController::ReloadScene);
}

}  // namespace game
