/*
 * Carries a level from its opening to a win or a loss and ties the saved counter, the waves and
 * the HUD together. Awake claims the shared instance, registers it as the battlefield and starts
 * the game services; Start settles which level this is, then gathers its paths and waves. After
 * that Update either waits for the wave at _currentWave or, once _allWavesSpawned is set, looks
 * for the win. The Battlefield overrides bring in news of the base, and _levelLost then closes the
 * way to a win. OnHalvoraReady is driven by the services' announcement, not by the frame, and ends
 * in a broadcast or a scene load.
 */
#include "game/level/LevelManager.h"

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/GameServices.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/CollectionsExtensions.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/ManagerInstance.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/Sound.h"
#include "game/core/SoundPlayer.h"
#include "game/level/LevelCounter.h"
#include "game/level/TextFeedbackManager.h"
#include "game/level/UIController.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyWave.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"
#include "game/units/UnitsPathContainer.h"
#include "game/units/WavesContainer.h"

#include <string>

namespace game {

namespace {

// The loader refuses levels whose waves lack paths; a list emptied some other way costs the
// wave that formation rather than the run.
bool HasPathFor(const EnemyWave& wave, const std::vector<engine::Ref<UnitsPath>>& paths, const char* kind) {
    // A wave's own path makes the level's list irrelevant. PathFor draws from that list without
    // checking it, which is why SpawnWave asks here first.
    if (wave.Path || !paths.empty()) return true;
    engine::LogError("Wave \"{}\" has no {} to march on: that formation is skipped", wave.GetSceneObject().Name(),
                     kind);
    return false;
}

constexpr const char* MARCHING_PATH = "marching path";
constexpr const char* ARCHERS_PATH = "archers' path";
constexpr float WAVE_FEEDBACK_FONT_SIZE = 120;
constexpr float WAVE_FEEDBACK_TIME = 2;

}  // namespace

engine::Ref<LevelManager> LevelManager::instance;

// A second manager destroys its own object and returns before it touches anything shared, so the
// first keeps the battlefield registration and the duplicate's _readyListener stays 0. ReloadScene
// comes last, so the object is set up before the services get a listener on it.
void LevelManager::Awake() {
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Battlefield::Register(*this, *this);
    ApplyGravity();
    Level = LevelCounter::Saved(1);
    ReloadScene();
}

// The order matters: FollowOpenedLevel may change Level, which StartBattle puts on the HUD, and
// StartBattle may replace Waves, which PrepareWaveFeedback reads. With no saved counter, 0 is
// stored and Level keeps the value it had.
void LevelManager::Start() {
    if (LevelCounter::HasSaved()) Level = LevelCounter::Saved(0);
    else engine::Engine::Current().Prefs().SetInt(LevelCounter::KEY, 0);
    engine::Engine::Current().Prefs().Save();
    FollowOpenedLevel();
    StartBattle();
    PrepareWaveFeedback();
}

// Goes through the numbers SpawnWave will announce later, so text, font size and numbering must
// stay the same in both places. Only announced waves are counted: flags of yes, no, yes give the
// numbers 1 and 2. The work is done on a local copy of feedbackWaveNumber, which leaves the real
// count for SpawnWave.
void LevelManager::PrepareWaveFeedback() const {
    TextFeedbackManager* feedback = TextFeedbackManager::instance.Get();
    GameplayConfiguration* configuration = GameplayConfiguration::instance();
    if (!feedback || !configuration) return;
    int number = feedbackWaveNumber;
    bool boss = false;
    for (const engine::Ref<EnemyWave>& wave : Waves) {
        if (!wave) continue;
        if (wave->showFeedbackWithThisWave)
            feedback->Prepare(configuration->nextWaveText + std::to_string(number++), WAVE_FEEDBACK_FONT_SIZE, false);
        boss = boss || wave->BossWave;
    }
    // One boss wave or several, the HUD is asked just once.
    if (UIController* ui = UIController::instance.Get(); ui && boss) ui->PrepareBossFeedback();
}

void LevelManager::FollowOpenedLevel() {
    const int buildIndex = GetSceneObject().GetScene()->BuildIndex();
    const int sceneCount = LevelCounter::SceneCount();
    // Build index 0 is the launch scene, and anything below 1 has no level to follow. When the
    // counter already leads to this scene it is left alone, so the normal way into a level does
    // not rewrite the saved value.
    if (buildIndex < 1 || LevelCounter::SceneOf(Level, sceneCount) == buildIndex) return;
    Level = LevelCounter::OfScene(buildIndex, Level, sceneCount);
    LevelCounter::Save(Level);
}

void LevelManager::ShowProgress() const {
    // The numbers are the HUD's decoration: a battle without a HUD goes on quietly.
    if (UIController* ui = UIController::instance.Get())
        ui->ShowProgress(LevelCounter::Displayed(Level, LevelCounter::SceneCount()), _currentWave,
                         static_cast<int>(Waves.size()));
}

void LevelManager::StartBattle() {
    // A container in the scene replaces the lists wholesale, even with empty ones; without a
    // container the lists set on this component stay in use.
    if (auto* container = engine::FindObjectOfType<UnitsPathContainer>()) {
        PathsOnLvl = container->Paths;
        ArchersPathsOnLvl = container->ArchersPaths;
    }
    if (auto* container = engine::FindObjectOfType<WavesContainer>()) Waves = container->Waves;
    // The check only logs. Waves start in list order whatever their times, so with times 10 and 5
    // the second is already due when the first starts and follows it one frame later.
    for (size_t i = 1; i < Waves.size(); ++i)
        if (Waves[i]->WaveTime < Waves[i - 1]->WaveTime)
            engine::LogError("Błąd w falach! Czas w fali {} jest mniejszy niż w fali poprzedniej!", i);
    LevelRunning = true;
    _currentWave = 0;
    if (Waves.empty()) return;
    ShowProgress();
    engine::Engine::Current().Summary().Set("outcome", "running");
    engine::Engine::Current().Summary().Add("waves", 0);
}

// A scene without waves (the launch scene) has no battle.
void LevelManager::Update() {
    // This guard also protects the index below: _currentWave is 0 even when there are no waves.
    if (Waves.empty()) return;
    if (!_allWavesSpawned) {
        // The delay is added to every wave's time, not just the first: with a delay of 3, waves at
        // 0 and 10 start at 3 and 13. While a tutorial runs the clock reads -1, which holds back
        // waves whose sum is 0 or more. The index stays in range because _allWavesSpawned is set
        // as the last wave starts.
        if (TimeSinceLevelLoad() >= Waves[static_cast<size_t>(_currentWave)]->WaveTime +
                                        GameplayConfiguration::instance()->firstEnemyWaveDelay)
            SpawnWave();
        return;
    }
    // LevelRunning turns false on the win below, so the win is declared once although Update keeps
    // running.
    if (!LevelRunning || _levelLost) return;
    auto* spawner = ManagerInstance::Get(EnemySpawnManager::instance, "EnemySpawnManager");
    // Enemies still waiting in the spawn queue count as alive: a level whose last wave starts
    // while the table is clear is won only once that wave's enemies have come and fallen, not
    // before its boss has even appeared.
    if (!spawner || spawner->EnemyPopulation > 0 || spawner->QueuedCount() > 0) return;

    engine::Engine& engine = engine::Engine::Current();
    // The services hear of the win at once, while the HUD's panel follows 2.5 seconds later.
    engine.Services().NotifyLevelCompleted(Level);
    engine::LogInfo("Level Win!!!");
    ComponentExtensions::Invoke(
        *this,
        [] {
            if (UIController* ui = ManagerInstance::Get(UIController::instance, "UIController")) ui->OnLevelWin();
        },
        2.5f);
    LevelRunning = false;
    // A level lost first stays lost in the run's summary.
    if (engine.Summary().Text("outcome") == "running") engine.Summary().Set("outcome", "won");
}

// The random draw happens per call, so callers that want one path for a whole group must call
// once. The list must not be empty when the wave has no path; HasPathFor checks that.
UnitsPath* LevelManager::PathFor(const EnemyWave& wave, const std::vector<engine::Ref<UnitsPath>>& paths) const {
    return wave.Path ? wave.Path.Get() : CollectionsExtensions::RandomElement(paths).Get();
}

// Needs _currentWave to be a valid index, which Update ensures through _allWavesSpawned. The wave
// is held by reference, so raising _currentWave further down does not change which wave the later
// lines read.
void LevelManager::SpawnWave() {
    const EnemyWave& wave = *Waves[static_cast<size_t>(_currentWave)];
    const AssetsConfiguration& assets = *AssetsConfiguration::instance();
    auto squareFormation = [&](const engine::Ref<PooledObject>& prefab, int count,
                               const std::vector<engine::Ref<UnitsPath>>& paths, const char* kind) {
        if (!HasPathFor(wave, paths, kind)) return;
        auto* formation = prefab->GetPooledInstance<UnitsFormationBase>();
        // The count is set before OnSpawn, because a pooled formation may still carry the number
        // from its previous use.
        formation->UnitsCount = count;
        formation->OnSpawn(PathFor(wave, paths));
    };
    if (wave.ShieldBearers > 0)
        squareFormation(assets.SquareFormation_Enemy_Prefab, wave.ShieldBearers, PathsOnLvl, MARCHING_PATH);
    if (wave.Kamikazes > 0)
        squareFormation(assets.SquareFormation_Kamikaze_Prefab, wave.Kamikazes, PathsOnLvl, MARCHING_PATH);
    if (wave.Archers > 0)
        squareFormation(assets.SquareFormation_Archers_Prefab, wave.Archers, ArchersPathsOnLvl, ARCHERS_PATH);
    if (wave.BossWave) {
        if (UIController* ui = ManagerInstance::Get(UIController::instance, "UIController"))
            ui->ShowBossIncomingPanel();
        SoundPlayer::Play(Sound::Boss_Incoming);
        // The boss goes through the spawn manager instead of a formation pool, so no path check
        // applies to it. The callback casts to a reference, so a unit that is not a BossUnit
        // raises std::bad_cast rather than passing as null.
        if (auto* spawner = ManagerInstance::Get(EnemySpawnManager::instance, "EnemySpawnManager"))
            spawner->SpawnBoss(BossPrefab.Get(), BossSpawnPoint.Get(),
                               [](Unit* boss) { dynamic_cast<BossUnit&>(*boss).OnSpawn(); });
    }
    // Troopers come as separate formations, one per trooper, and PathFor is called for each. Five
    // troopers without a wave path can therefore spread over several paths, whereas a square
    // formation marches on a single one.
    if (wave.Troopers > 0 && HasPathFor(wave, PathsOnLvl, MARCHING_PATH))
        for (int i = 0; i < wave.Troopers; ++i)
            assets.SingleFootman_Enemy_Prefab->GetPooledInstance<UnitsFormationBase>()->OnSpawn(
                PathFor(wave, PathsOnLvl));

    // From here _currentWave is also the number of waves started, which is why ShowProgress is
    // called after it. With 3 waves it goes from 2 to 3 on the last one, 3 is above 2, and
    // _allWavesSpawned is set.
    ++_currentWave;
    if (_currentWave > static_cast<int>(Waves.size()) - 1) _allWavesSpawned = true;
    engine::Engine::Current().Summary().Add("waves");
    ShowProgress();
    if (wave.showFeedbackWithThisWave) {
        if (auto* feedback = ManagerInstance::Get(TextFeedbackManager::instance, "TextFeedbackManager"))
            feedback->AddTextFeedback(
                GameplayConfiguration::instance()->nextWaveText + std::to_string(feedbackWaveNumber),
                WAVE_FEEDBACK_FONT_SIZE, WAVE_FEEDBACK_TIME);
        // The number advances even without a feedback manager, and only for announced waves, in
        // step with PrepareWaveFeedback.
        ++feedbackWaveNumber;
    }
}

// A temporary object does the rotation, and its up vector is scaled by the force. A negative
// GravityForce therefore pulls down: -10 with a slope of 0 gives (0, -10, 0). The object has no
// use afterwards and is destroyed.
void LevelManager::SetGravity() {
    engine::SceneObject& tmp = GetSceneObject().GetScene()->CreateObject("tmp");
    tmp.GetTransform().SetLocalRotation(engine::Quaternion::Euler(FloorSlopeAngle, 0, 0));
    engine::Physics::SetGravity(tmp.GetTransform().Up() * GravityForce);
    engine::Destroy(&tmp);
}

void LevelManager::ApplyGravity() {
    if (GravityForce != 0) SetGravity();
    else engine::Physics::SetGravity(engine::Physics::DefaultGravity);
}

engine::Transform* LevelManager::Base() const { return BaseHealth.Get(); }

BossUnit* LevelManager::BossTemplate() const { return BossPrefab.Get(); }

void LevelManager::OnBaseHealthChanged(int hp) {
    if (UIController* ui = ManagerInstance::Get(UIController::instance, "UIController")) ui->SetBaseHealthLeft(hp);
}

// Only the flag and the report happen here; the panel is a separate call to ShowLevelLost.
// LevelRunning stays true, and it is _levelLost that stops Update before the win.
void LevelManager::OnBaseDestroyed() {
    OnLevelLost();
    engine::Engine::Current().Services().NotifyLevelFailed(Level);
}

void LevelManager::ShowLevelLost() {
    if (UIController* ui = ManagerInstance::Get(UIController::instance, "UIController")) ui->OnLevelLost();
}

// The services are reached through the engine and not owned here, so the listener has to be taken
// back. A duplicate that gave up in Awake holds 0 and removes nothing.
void LevelManager::OnDestroy() {
    if (_readyListener) engine::Engine::Current().Services().RemoveOnReadyListener(_readyListener);
}

// An earlier listener is removed first, so calling this again leaves one registration instead of
// two. The new one is added before Initialize, so an announcement made during initialisation finds
// it. It holds a Ref and tests it, since the manager may be gone by the time the services answer.
void LevelManager::ReloadScene() {
    engine::GameServices& services = engine::Engine::Current().Services();
    if (_readyListener) services.RemoveOnReadyListener(_readyListener);
    _readyListener = services.AddOnReadyListener([self = engine::Ref<LevelManager>(this)] {
        if (self) self->OnHalvoraReady();
    });
    services.Initialize();
}

// The counter is read again from the settings, replacing whatever Level held. In the launch scene
// the method only broadcasts, leaving the skip and the load to the listener.
void LevelManager::OnHalvoraReady() {
    engine::Engine& engine = engine::Engine::Current();
    Level = LevelCounter::Saved(0);
    engine.Services().NotifyLevelStarted(Level);
    if (engine.Scenes().GetActiveScene().BuildIndex() == 0) {
        Messenger<int>::Broadcast(Message::LoadLevelFromLaunchingApp, Level);
        return;
    }
    int sceneCount = LevelCounter::SceneCount();
    // The counter is saved only when the skip really moved it, and before the load, so the next
    // scene's manager reads the new value.
    if (int moved = LevelCounter::SkipLaunchScene(Level, sceneCount); moved != Level) {
        Level = moved;
        LevelCounter::Save(Level);
    }
    engine.Scenes().LoadScene(LevelCounter::SceneOf(Level, sceneCount));
}

// For a tutorial that ended 12 seconds after loading, a level time of 20 gives 8. Until then the
// negative _levelStartAt itself is returned and serves as the not-started mark.
float LevelManager::TimeSinceLevelLoad() const {
    if (!TutorialLevel) return engine::Time::TimeSinceLevelLoad();
    if (_levelStartAt < 0) return _levelStartAt;
    return engine::Time::TimeSinceLevelLoad() - _levelStartAt;
}

void LevelManager::Register(engine::TypeRegistry& types) {
    types.Component<LevelManager>("LevelManager")
        .Field("BossPrefab", &LevelManager::BossPrefab)
        .Field("BossSpawnPoint", &LevelManager::BossSpawnPoint)
        .Field("Waves", &LevelManager::Waves)
        .Field("PathsOnLvl", &LevelManager::PathsOnLvl)
        .Field("ArchersPathsOnLvl", &LevelManager::ArchersPathsOnLvl)
        .Field("BaseHealth", &LevelManager::BaseHealth)
        .Field("GravityForce", &LevelManager::GravityForce)
        .Field("FloorSlopeAngle", &LevelManager::FloorSlopeAngle)
        .Field("TutorialLevel", &LevelManager::TutorialLevel)
        .Method("SetGravity", &LevelManager::SetGravity);
}

}  // namespace game
