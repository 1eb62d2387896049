#pragma once
// The level's heads-up display: the base's health bar and the kill counter, the win and lost
// panels at the end of a level (whichever comes first stays), and the panels' buttons that load
// the next level or play this one again. A win moves the saved level counter on. The top bar
// also shows the level's number and how many of its waves have started.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class UIController : public engine::Component {
public:
    static engine::Ref<UIController> instance;

    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::SceneObject> LostPanel;
    engine::Ref<engine::SceneObject> WinPanel;
    /// Shows the number of enemies killed in this level.
    engine::Ref<engine::Text> PointsTmp;
    /// "Level 3" and "Wave 3/9" in the top bar (optional).
    engine::Ref<engine::Text> LevelTxt;
    engine::Ref<engine::Text> WaveTxt;

    /// Health bar fill: the share of the base's hit points left.
    void SetBaseHealthLeft(int lifePoints);
    /// The level number the player sees and the waves started of the level's total.
    void ShowProgress(int displayedLevel, int wavesStarted, int waveCount);
    /// Queues the boss announcement.
    void ShowBossIncomingPanel();
    void OnLevelWin();
    void OnLevelLost();
    /// Listener of OnEnemyDie: counts a kill unless the level is lost.
    void OnEnemyDie();
    /// Panel buttons.
    void LoadNextLevel();
    void ReloadScene();

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    int _points = 0;
    bool _lost = false;
    bool _win = false;
};

}  // namespace game
