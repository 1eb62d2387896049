#pragma once
// The players' level select (its own scene, reached from the launch screen and the pause
// panel): a button for every level of the first pass and every level reached beyond it,
// numbered as the player sees them; levels not reached yet are shown locked. Choosing one points
// the level counter at it, so its retry replays it and its next level goes on from it, while the
// levels reached stay open.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class LevelSelect : public engine::Component {
public:
    /// A button with a "Label" text and a "Lock" child shown on levels not reached.
    engine::Ref<engine::SceneObject> LevelButtonPrefab;
    /// Receives the buttons (a layout group arranges them).
    engine::Ref<engine::RectTransform> ButtonsPanel;
    /// The most buttons shown; beyond it the list ends with the highest level reached.
    int MaxButtons = 21;

    /// Plays the level the player sees as `displayed`.
    void ChooseLevel(int displayed);
    /// Back to the launch screen.
    void Back();

    /// The first and last level numbers listed, and the highest one open, for `reachedCounter`.
    struct Listing {
        int first = 1, last = 1, highestOpen = 1;
    };
    static Listing ListFor(int reachedCounter, int sceneCount, int maxButtons);

    void Awake() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
