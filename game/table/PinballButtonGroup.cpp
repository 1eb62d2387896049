/*
 * Gathers targets as they join and rechecks the whole set on each member's click. The click that
 * completes the set flashes the members, fires the group's event and schedules UnClickAll, which
 * makes them clickable for another round.
 */
#include "game/table/PinballButtonGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/table/PinballButton.h"

#include <algorithm>

namespace game {

// Has to come before the first member joins: clearing later would drop the member but leave its
// listener attached.
void PinballButtonGroup::Awake() { ButtonsInGroup.clear(); }

void PinballButtonGroup::AddToGroup(PinballButton* button) {
    // The listener holds a Ref and tests it, because the member's event can outlive the group.
    engine::Ref<PinballButtonGroup> self(this);
    button->OnClickEvent.AddListener([self] {
        if (self) self->GroupButtonClicked();
    });
    ButtonsInGroup.emplace_back(button);
}

// A member sets IsClicked before its click event runs, so the one completing the group counts.
void PinballButtonGroup::GroupButtonClicked() {
    // Targets that have not joined yet are not considered, and an empty list passes.
    const bool allClicked = std::all_of(ButtonsInGroup.begin(), ButtonsInGroup.end(),
                                        [](const engine::Ref<PinballButton>& button) { return button && button->IsClicked; });
    if (!allClicked) return;
    // No null test is needed here, as the check above fails on an empty Ref.
    for (const engine::Ref<PinballButton>& button : ButtonsInGroup) button->Flash();  // the whole row lights up
    AllButtonsClickedEvent.Invoke();
    Invoke("UnClickAll", UnClickTime);
}

void PinballButtonGroup::UnClickAll() {
    for (const engine::Ref<PinballButton>& button : ButtonsInGroup)
        if (button) button->UnClick();
}

void PinballButtonGroup::Register(engine::TypeRegistry& types) {
    types.Component<PinballButtonGroup>("PinballButtonGroup")
        .Field("UnClickTime", &PinballButtonGroup::UnClickTime)
        .Field("AllButtonsClickedEvent", &PinballButtonGroup::AllButtonsClickedEvent)
        .Method("GroupButtonClicked", &PinballButtonGroup::GroupButtonClicked)
        .Method("UnClickAll", &PinballButtonGroup::UnClickAll);
}

}  // namespace game
