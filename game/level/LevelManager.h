#pragma once
// The level-wide state every scene shares, the launch scene included: the saved level counter,
// the start of the publisher's game services and what their ready announcement sets off, the
// player's base and the level's wave clock. In the launch scene the announcement hands over to
// the level loader; anywhere else it reloads the scene of the saved level.
//
// In a level it also runs the battle: it starts the waves one per frame at most, each when its
// time has come, and declares the level won once every wave has started, no enemy waits in the
// spawn manager's queue and no placed enemy is left alive. A level whose base has
// fallen plays its waves on but is never won.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/units/Battlefield.h"

#include <vector>

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BossUnit;
class EnemyWave;
class UnitsPath;

class LevelManager : public engine::Component, public Battlefield {
public:
    /// The live level manager of the current scene; empty when it has been removed.
    static engine::Ref<LevelManager> instance;

    /// The boss that a boss wave brings, and where it appears.
    engine::Ref<BossUnit> BossPrefab;
    engine::Ref<engine::Transform> BossSpawnPoint;
    /// The waves in spawn order; replaced on the first frame by the scene's waves container's.
    std::vector<engine::Ref<EnemyWave>> Waves;
    /// Paths for waves that name none: troopers, shield bearers and kamikazes, and archers.
    /// Replaced on the first frame by the scene's path container's.
    std::vector<engine::Ref<UnitsPath>> PathsOnLvl;
    std::vector<engine::Ref<UnitsPath>> ArchersPathsOnLvl;
    /// The player's base (the chest): where soldiers head and archers measure from.
    engine::Ref<engine::Transform> BaseHealth;
    /// The table's gravity and slope (degrees), for SetGravity.
    float GravityForce = 0.0f;
    float FloorSlopeAngle = 0.0f;
    /// True from the first frame until the level is won.
    bool LevelRunning = false;
    /// The level opens with a tutorial; its wave clock starts when the tutorial ends.
    bool TutorialLevel = false;
    /// Time since the level loaded at which the tutorial ended; -1 while it has not.
    float _levelStartAt = -1;
    /// The level counter.
    int Level = 1;

    /// Registers OnHalvoraReady with the game services, then initialises them.
    void ReloadScene();
    void OnHalvoraReady();
    /// Seconds the level's waves have been running for (-1 while a tutorial runs).
    float TimeSinceLevelLoad() const;

    /// The base has fallen: the waves play on, but the level can no longer be won.
    void OnLevelLost() { _levelLost = true; }

    // The battlefield the units see.
    engine::Transform* Base() const override;
    BossUnit* BossTemplate() const override;
    int LevelCounter() const override { return Level; }
    /// On the HUD.
    void OnBaseHealthChanged(int hp) override;
    /// OnLevelLost, and the game services hear of it.
    void OnBaseDestroyed() override;
    /// The HUD's lost panel.
    void ShowLevelLost() override;

    /// Starts the next wave: its formations from their pools, set on paths, and the boss.
    void SpawnWave();
    /// The global gravity from GravityForce along the slope's up direction.
    void SetGravity();
    /// Each level brings its own gravity: on creation a level with a GravityForce sets it with
    /// SetGravity, and one without restores the engine's default, so no level inherits the
    /// slope of the one played before it.
    void ApplyGravity();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    /// A level opened by name (the command line, the testing menu) rather than by the counter:
    /// the counter is set to it, so its retry replays it and its next level follows it.
    void FollowOpenedLevel();
    void StartBattle();
    /// The announcements of the level's waves are made ready for the banner.
    void PrepareWaveFeedback() const;
    /// The level's number and the waves started, on the HUD.
    void ShowProgress() const;
    UnitsPath* PathFor(const EnemyWave& wave, const std::vector<engine::Ref<UnitsPath>>& paths) const;

    int _readyListener = 0;  // handle with the game services, 0 when none
    bool _allWavesSpawned = false;
    bool _levelLost = false;
    int _currentWave = -1;  // the next wave to start
    int feedbackWaveNumber = 1;  // the number of the next announced wave
};

}  // namespace game
