#pragma once
// The launch scene's hand-over to the game: it shows the number of the level about to be played
// and, when the level manager passes on the game services' ready announcement, plays the
// cross-fade, moves the saved counter past the launch scene if needed and loads the level.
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

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
