#pragma once
// The first level's lesson, before its waves march. Two stages: the player launches the ball
// (stage 0); once a launched ball has stayed on the table for 0.7 s it is frozen where it is and
// the flipper instructions come up (stage 1); after FlipperUseCount flipper releases, or 1.2 s
// after the second one, the overlay fades out, the points of attention show where the soldiers
// come from and what they march on (stage 2), and 4 s later the ball is released and the level's
// wave clock starts. Losing the ball in the flipper stage goes back to the throw instructions.
// The overlay is driven only through its animator's triggers "ChangeTutorial" and "FadeOut".
//
// Choices of this game where the rules leave room:
// - The ball the tutorial freezes and frees is the one just launched (the newest ball of the
//   level's ball manager at the launch). A ball blown up before its 0.7 s check counts as lost
//   for that check: the tutorial stays on the throw stage, as it would for a drained ball.
// - The 0.7 s check does nothing once the tutorial has left the throw stage (a Skip in that
//   time), so a finished tutorial never comes back.
// - Skip() (the overlay's "Skip" button) runs the same finishing steps from either stage.
// - The ball blown up by BOOM in the flipper stage leaves the lesson where it is: the next ball
//   is launched as usual, and the flippers still finish the stage.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Timer.h"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class TutorialManager : public engine::Component {
public:
    /// The tutorial of the current scene, if it has one (the autoplay bot reads its stage).
    static engine::Ref<TutorialManager> instance;

    static constexpr int THROW_STAGE = 0;
    static constexpr int FLIPPER_STAGE = 1;
    static constexpr int FINISHED = 2;

    /// The overlay's animator: triggers "ChangeTutorial" (throw <-> flipper instructions) and
    /// "FadeOut" (hide the overlay).
    engine::Ref<engine::Animator> Animator;
    /// Flipper releases that finish the flipper stage.
    int FlipperUseCount = 4;
    /// Shown when the tutorial finishes.
    engine::Ref<engine::SceneObject> PointsOfAttention;
    /// Shown during the flipper stage only.
    std::vector<engine::Ref<engine::SceneObject>> GOsToActivate;
    /// 1.2 s from the second flipper release; created on the first frame.
    std::optional<Timer> FlipperTimer;

    /// Listener of "OnBallThrowed".
    void OnBallThrow();
    /// Listener of "OnBallLost" (the ball itself is not needed).
    void OnBallLost(engine::SceneObject* ball);
    /// Listener of "OnFlipperUsed" (a flipper was released).
    void OnFlipperUsed();
    void FlipperTimerUp();
    /// Ends the tutorial's hold on the level; called by name 4 s after the tutorial finishes.
    void StartLevel();
    /// The overlay's "Skip" button: finishes the tutorial at once.
    void Skip();

    int Stage() const { return TutorialStage; }
    /// StartLevel has run: the waves are on their clock and the ball is free.
    bool LevelStarted() const { return _levelStarted; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    void CheckLaunch();
    void FinishTutorial();
    void SetStage(int stage);
    void SetTrigger(const char* trigger);
    void ShowFlipperObjects(bool show);

    int TutorialStage = THROW_STAGE;
    int _flipprUsedTimes = 0;
    bool _ballLost = false;
    bool _subscribed = false;
    bool _levelStarted = false;
    engine::Ref<engine::SceneObject> _launchedBall;  // the ball whose 0.7 s check is pending
    engine::Ref<engine::SceneObject> _pausedBall;    // the ball frozen for the flipper stage
};

}  // namespace game
