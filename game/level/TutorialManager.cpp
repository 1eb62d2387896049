/*
 * Takes the player through a ball launch and then the flippers, and holds back the level's clock
 * until that is over. Messenger events, a timer advanced each frame and delayed calls drive it,
 * and the handlers compare TutorialStage before they change it, so an event that belongs to
 * another stage leaves it alone. SetStage keeps the stage and the run summary in step, while the
 * overlay is moved separately by triggers. Finishing by flipper count, by timer or by Skip goes
 * through FinishTutorial, which leads to StartLevel after a delay.
 */
#include "game/level/TutorialManager.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunSummary.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/ManagerInstance.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelManager.h"
#include "game/table/BallRotator.h"
#include "game/table/BallsManager.h"

namespace game {

engine::Ref<TutorialManager> TutorialManager::instance;

namespace {

constexpr float LaunchCheckDelay = 0.7f;
constexpr float FlipperTimerTime = 1.2f;
constexpr float BackToThrowDelay = 0.1f;
constexpr float StartLevelDelay = 4.0f;
constexpr const char* CHANGE_TUTORIAL = "ChangeTutorial";
constexpr const char* FADE_OUT = "FadeOut";
// The run summary's keys: the stage reached and when the level's waves were let go.
constexpr const char* STAGE_KEY = "tutorialStage";
constexpr const char* SECONDS_KEY = "tutorialSeconds";

// Adding and removing both build their callback through these helpers, so the two calls name the
// same object and method.
Callback<> ThrowListener(TutorialManager* self) { return {self, &TutorialManager::OnBallThrow}; }
Callback<engine::SceneObject*> LostListener(TutorialManager* self) { return {self, &TutorialManager::OnBallLost}; }
Callback<> FlipperListener(TutorialManager* self) { return {self, &TutorialManager::OnFlipperUsed}; }

// Accepts a null ball and a ball without a rotator. StartLevel relies on this when Skip was used
// before any ball had been frozen.
void PauseBall(engine::SceneObject* ball, bool pause) {
    if (!ball) return;
    if (auto* rotator = ball->GetComponent<BallRotator>()) rotator->PauseBall(pause);
}

}  // namespace

void TutorialManager::Awake() {
    if (!instance) instance = this;
}

void TutorialManager::Start() {
    // Created before the listeners are added, because OnFlipperUsed and OnBallLost dereference the
    // timer without checking it.
    FlipperTimer.emplace(FlipperTimerTime, [this] { FlipperTimerUp(); });
    Messenger<>::AddListener(Message::OnBallThrowed, ThrowListener(this));
    Messenger<engine::SceneObject*>::AddListener(Message::OnBallLost, LostListener(this));
    Messenger<>::AddListener(Message::OnFlipperUsed, FlipperListener(this));
    _subscribed = true;
    engine::Engine::Current().Summary().Set(STAGE_KEY, TutorialStage);
}

void TutorialManager::OnDestroy() {
    // An object destroyed before its Start has added no listeners, so there are none to remove.
    if (!_subscribed) return;
    Messenger<>::RemoveListener(Message::OnBallThrowed, ThrowListener(this));
    Messenger<engine::SceneObject*>::RemoveListener(Message::OnBallLost, LostListener(this));
    Messenger<>::RemoveListener(Message::OnFlipperUsed, FlipperListener(this));
    _subscribed = false;
}

void TutorialManager::Update() {
    if (FlipperTimer) FlipperTimer->UpdateTimer(engine::Time::DeltaTime());
}

void TutorialManager::OnBallThrow() {
    if (TutorialStage != THROW_STAGE) return;
    BallsManager* balls = BallsManager::instance.Get();
    // With no manager or an empty list the reference stays empty, and CheckLaunch then keeps the
    // throw stage.
    _launchedBall = balls && !balls->ballGos.empty() ? balls->ballGos.back() : engine::Ref<engine::SceneObject>();
    ComponentExtensions::Invoke(*this, [this] { CheckLaunch(); }, LaunchCheckDelay);
}

void TutorialManager::CheckLaunch() {
    if (TutorialStage != THROW_STAGE) return;
    // The loss is used up here: a ball lost 0.3 s after its launch sets the flag, the check at 0.7
    // s clears it and stays on the throw stage, and the next launch is judged afresh.
    if (_ballLost || !_launchedBall) {
        _ballLost = false;
        return;
    }
    SetTrigger(CHANGE_TUTORIAL);
    _pausedBall = _launchedBall;
    PauseBall(_pausedBall.Get(), true);
    SetStage(FLIPPER_STAGE);
    ShowFlipperObjects(true);
}

void TutorialManager::OnFlipperUsed() {
    if (TutorialStage != FLIPPER_STAGE) return;
    // The test is for exactly 2, so a third release does not restart the timer. With releases at 0
    // s and 0.5 s the stage ends at about 1.7 s, unless FlipperUseCount is reached sooner.
    if (++_flipprUsedTimes == 2) FlipperTimer->Start();
    if (_flipprUsedTimes >= FlipperUseCount) FinishTutorial();
}

void TutorialManager::FlipperTimerUp() {
    // The timer may still be running when the release count or Skip has finished the tutorial; the
    // stage check keeps it from finishing twice.
    if (TutorialStage == FLIPPER_STAGE) FinishTutorial();
}

void TutorialManager::OnBallLost(engine::SceneObject*) {
    const int stage = TutorialStage;
    _ballLost = true;
    if (stage != FLIPPER_STAGE) return;
    SetStage(THROW_STAGE);
    // The stage is already back to throwing, so a new launch is accepted at once; only the
    // overlay's change waits 0.1 s.
    ComponentExtensions::Invoke(*this, [this] { SetTrigger(CHANGE_TUTORIAL); }, BackToThrowDelay);
    ShowFlipperObjects(false);
    FlipperTimer->IsActive = false;  // stopped silently: no callback
}

void TutorialManager::Skip() {
    if (TutorialStage != FINISHED) FinishTutorial();
}

void TutorialManager::FinishTutorial() {
    SetStage(FINISHED);
    SetTrigger(FADE_OUT);
    if (PointsOfAttention) PointsOfAttention->SetActive(true);
    // The string has to match the name given to StartLevel in Register.
    Invoke("StartLevel", StartLevelDelay);
}

void TutorialManager::StartLevel() {
    // The level's start is set to the present moment, so the lesson does not use up wave time: if
    // the tutorial finishes 12 s after loading, the level starts at 16 s.
    if (LevelManager* level = ManagerInstance::Get(LevelManager::instance, "LevelManager"))
        level->_levelStartAt = engine::Time::TimeSinceLevelLoad();
    PauseBall(_pausedBall.Get(), false);
    _pausedBall = nullptr;
    _levelStarted = true;
    engine::Engine::Current().Summary().Set(SECONDS_KEY, engine::Time::TimeSinceLevelLoad());
}

void TutorialManager::SetStage(int stage) {
    TutorialStage = stage;
    engine::Engine::Current().Summary().Set(STAGE_KEY, stage);
}

void TutorialManager::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(trigger);
}

void TutorialManager::ShowFlipperObjects(bool show) {
    for (const engine::Ref<engine::SceneObject>& object : GOsToActivate)
        if (object) object->SetActive(show);
}

void TutorialManager::Register(engine::TypeRegistry& types) {
    types.Component<TutorialManager>("TutorialManager")
        .Field("Animator", &TutorialManager::Animator)
        .Field("FlipperUseCount", &TutorialManager::FlipperUseCount)
        .Field("PointsOfAttention", &TutorialManager::PointsOfAttention)
        .Field("GOsToActivate", &TutorialManager::GOsToActivate)
        .Method("OnBallThrow", &TutorialManager::OnBallThrow)
        .Method("OnFlipperUsed", &TutorialManager::OnFlipperUsed)
        .Method("FlipperTimerUp", &TutorialManager::FlipperTimerUp)
        .Method("StartLevel", &TutorialManager::StartLevel)
        .Method("Skip", &TutorialManager::Skip);
}

}  // namespace game
