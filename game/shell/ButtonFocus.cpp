/*
 * Moves a selection through the buttons on screen and presses the selected one, for input without
 * a pointer. The list of candidates is built anew on each Move, and Press tests its button again,
 * so a button that has since been covered or disabled is not pressed. _focused is the only state
 * kept between calls.
 */
#include "game/shell/ButtonFocus.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

engine::Vector2 Centre(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    engine::Rect screen = rect->ScreenRect();
    return {screen.x + screen.width / 2, screen.y + screen.height / 2};
}

/// A pointer at the button's centre would reach it: the topmost graphic there is the button's
/// own or one below it.
bool Reachable(engine::Button& button, engine::UISystem& ui) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    engine::Graphic* hit = ui.Raycast(Centre(button));
    // The hit is often a label or icon inside the button, so the walk climbs its parents until it
    // meets the button. A panel lying over the button leads to other parents and gives false, as
    // does no hit.
    for (engine::SceneObject* at = hit ? &hit->GetSceneObject() : nullptr; at; at = at->ParentObject())
        if (at == &button.GetSceneObject()) return true;
    return false;
}

/// The buttons a finger could press now, in reading order (screen y grows upwards).
std::vector<engine::Button*> Candidates() {
    std::vector<engine::Button*> buttons;
    engine::UISystem* ui = engine::UISystem::Find();
    if (!ui) return buttons;
    for (engine::Button* button : engine::EnabledComponents<engine::Button>())
        if (Reachable(*button, *ui)) buttons.push_back(button);
    std::stable_sort(buttons.begin(), buttons.end(), [](const engine::Button* a, const engine::Button* b) {
        engine::Vector2 pa = Centre(*a), pb = Centre(*b);
        // Higher y comes first, then smaller x: (50, 300), (10, 200), (90, 200). The stable sort
        // keeps buttons with equal centres in the order they were found.
        return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    return buttons;
}

}  // namespace

void ButtonFocus::Move(int step) {
    std::vector<engine::Button*> buttons = Candidates();
    engine::Button* previous = _focused.Get();
    if (buttons.empty()) {
        Clear();
        return;
    }
    const int count = static_cast<int>(buttons.size());
    auto at = std::find(buttons.begin(), buttons.end(), previous);
    // With no focus, or a focused button no longer among the candidates, a forward step starts at
    // the first button and any other at the last.
    int index = at == buttons.end() ? (step > 0 ? 0 : count - 1) : static_cast<int>(at - buttons.begin()) + step;
    // Wraps both ways. Of 3 buttons, index 3 becomes 0; index -1 leaves remainder -1 in C++, and
    // adding 3 makes it 2.
    index = ((index % count) + count) % count;
    // Deselecting comes first: with a single button, previous and new are the same, and the
    // reverse order would leave it unselected.
    if (previous) previous->SetSelected(false);
    _focused = buttons[static_cast<size_t>(index)];
    _focused->SetSelected(true);
}

bool ButtonFocus::Press() {
    engine::Button* button = _focused.Get();
    engine::UISystem* ui = engine::UISystem::Find();
    if (!button || !ui || !Reachable(*button, *ui)) return false;
    button->Press();
    return true;
}

engine::Button* ButtonFocus::Focused() const { return _focused.Get(); }

void ButtonFocus::Clear() {
    if (engine::Button* button = _focused.Get()) button->SetSelected(false);
    _focused = nullptr;
}

}  // namespace game
