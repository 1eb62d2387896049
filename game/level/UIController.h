#pragma once
// The level's heads-up display: the base's health bar with its hit points ("12/15"), the level's
// number and how many of its waves have started, the kills (every enemy death, those the base
// takes as they strike it included), the breaches (soldiers that reached the base) and the
// balls in play; the win and lost panels at the end of a level (whichever comes first stays)
// with the level's numbers and, on a win, its stars; and the panels' buttons that load the next
// level or play this one again. A win moves the saved level counter on. After a loss nothing
// more is counted.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelResults.h"

#include <cstddef>

namespace engine {
class Image;
class SceneObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class ResultsPanel;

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
    /// The base's hit points on its bar, the breaches and the balls in play (optional).
    engine::Ref<engine::Text> HealthTxt;
    engine::Ref<engine::Text> BreachesTxt;
    engine::Ref<engine::Text> BallsTxt;
    /// The numbers on the end panels (optional).
    engine::Ref<ResultsPanel> WinResults;
    engine::Ref<ResultsPanel> LostResults;

    /// Health bar fill: the share of the base's hit points left; the label shows them.
    void SetBaseHealthLeft(int lifePoints);
    /// The level number the player sees and the waves started of the level's total.
    void ShowProgress(int displayedLevel, int wavesStarted, int waveCount);
    /// Queues the boss announcement on its own banner.
    void ShowBossIncomingPanel();
    /// Makes the boss's announcement ready for its banner (a level with a boss, at its start).
    void PrepareBossFeedback() const;
    void OnLevelWin();
    void OnLevelLost();
    /// Listener of OnEnemyDie: counts a kill unless the level is lost.
    void OnEnemyDie();
    /// Listener of OnEnemyReachedBase: counts a breach unless the level is lost.
    void OnEnemyReachedBase();
    /// Listener of OnBallLost: counts a lost ball unless the level is lost.
    void OnBallLost(engine::SceneObject* ball);
    /// The numbers the end panels show, as they stand now (stars for the base's health).
    LevelResults Results() const;
    /// Panel buttons.
    void LoadNextLevel();
    void ReloadScene();

    void Awake() override;
    /// The end panels come awake with the level (switched on and off once), so that the level's
    /// end finds their icons drawn and showing a panel allocates nothing.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    int _points = 0;
    int _breaches = 0;
    int _ballsLost = 0;
    int _baseHP = -1;  // not told yet: full health
    size_t _ballsShown = static_cast<size_t>(-1);
    bool _subscribed = false;
    bool _lost = false;
    bool _win = false;
};

}  // namespace game
