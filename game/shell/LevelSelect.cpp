/*
 * Builds the level buttons once, when the scene's component awakes, and turns a click into a saved
 * level counter and a scene load. ListFor works out the range from plain numbers; Awake makes one
 * button for each number in it, and each open button leads to ChooseLevel. LevelCounter converts
 * between the numbers on the buttons, the stored counter and the scenes.
 */
#include "game/shell/LevelSelect.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelCounter.h"

#include <algorithm>

namespace game {

// With 11 scenes, level 5 reached and 21 buttons, the list runs from 1 to 10 and is open up to 5.
// With level 30 reached it runs from 10 to 30.
LevelSelect::Listing LevelSelect::ListFor(int reachedCounter, int sceneCount, int maxButtons) {
    Listing listing;
    listing.highestOpen = std::max(1, LevelCounter::Displayed(reachedCounter, sceneCount));
    listing.last = std::max(sceneCount - 1, listing.highestOpen);
    // The inner max keeps at least one button for a zero or negative limit; the outer one keeps
    // the list from starting below level 1.
    listing.first = std::max(1, listing.last - std::max(maxButtons, 1) + 1);
    return listing;
}

void LevelSelect::Awake() {
    if (!LevelButtonPrefab || !ButtonsPanel) return;
    const Listing listing = ListFor(LevelCounter::Reached(), LevelCounter::SceneCount(), MaxButtons);
    for (int level = listing.first; level <= listing.last; ++level) {
        engine::SceneObject& button = engine::Instantiate(*LevelButtonPrefab, &ButtonsPanel->GetTransform());
        button.SetName("Level " + std::to_string(level));
        const bool open = level <= listing.highestOpen;
        if (engine::Transform* label = button.GetTransform().Find("Label"))
            if (auto* text = label->GetSceneObject().GetComponent<engine::Text>()) text->SetText(std::to_string(level));
        if (engine::Transform* lock = button.GetTransform().Find("Lock")) lock->GetSceneObject().SetActive(!open);
        if (auto* clickable = button.GetComponent<engine::Button>()) {
            clickable->Interactable = open;
            // The listener holds a Ref and checks it, so a click after this component is gone does
            // nothing. The level is captured by value, giving each button its own number.
            clickable->OnClick.AddListener([self = engine::Ref<LevelSelect>(this), level] {
                if (self) self->ChooseLevel(level);
            });
        }
    }
}

void LevelSelect::ChooseLevel(int displayed) {
    const int sceneCount = LevelCounter::SceneCount();
    const int counter = LevelCounter::OfDisplayed(displayed, sceneCount);
    engine::LogInfo("Level {} chosen", displayed);
    // The counter is saved before the load, so the chosen level starts with the counter already
    // pointing at it.
    LevelCounter::Save(counter);
    engine::Engine::Current().Scenes().LoadScene(LevelCounter::SceneOf(counter, sceneCount));
}

void LevelSelect::Back() { engine::Engine::Current().Scenes().LoadScene(0); }

void LevelSelect::Register(engine::TypeRegistry& types) {
    types.Component<LevelSelect>("LevelSelect")
        .Field("LevelButtonPrefab", &LevelSelect::LevelButtonPrefab)
        .Field("ButtonsPanel", &LevelSelect::ButtonsPanel)
        .Field("MaxButtons", &LevelSelect::MaxButtons)
        .Method("ChooseLevel", &LevelSelect::ChooseLevel)
        .Method("Back", &LevelSelect::Back);
}

}  // namespace game
