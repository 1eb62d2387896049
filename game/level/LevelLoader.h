#pragma once
// The launch scene's hand-over to the game: it shows the number of the level about to be played
// and, when the level manager passes on the game services' ready announcement, plays the
// cross-fade, moves the saved counter past the launch scene if needed and loads the level.
// The launch screen's menu may hold that hand-over (the player went to the settings) and start
// it again with Play.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class LevelLoader : public engine::Component {
public:
    /// The transition overlay's animator; it has a "CrossFade_Start" state.
    engine::Ref<engine::Animator> transition;
    /// Seconds the cross-fade is given before the level loads.
    float TransitionTime = 1;
    engine::Ref<engine::Text> LvlTxt;
    /// Whether LvlTxt shows the level number.
    bool ShowLevel = true;

    /// Listener of LoadLevelFromLaunchingApp: starts LoadLevel with the counter.
    void LoadLevelFromLaunchingApp(int levelIndex);
    engine::Routine LoadLevel(int levelIndex);
    /// Starts the hand-over to the saved level unless it is under way.
    void Play();
    /// Stops a hand-over under way (or one still to come) and clears the cross-fade.
    void Hold();

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    bool _loading = false;
    bool _held = false;  // the player stopped the hand-over: only Play starts it again
};

}  // namespace game
