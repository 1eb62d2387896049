#pragma once
// A set of targets that fires AllButtonsClickedEvent when all of its members are clicked (and
// flashes them all), and unclicks them all UnClickTime seconds later. Members join on their own
// first frame.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventList.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class PinballButton;

class PinballButtonGroup : public engine::Component {
public:
    std::vector<engine::Ref<PinballButton>> ButtonsInGroup;
    float UnClickTime = 0;
    engine::EventList AllButtonsClickedEvent;

    /// Listens to the member's clicks (after its authored calls) and adds it to the list.
    void AddToGroup(PinballButton* button);
    void GroupButtonClicked();
    void UnClickAll();

    void Awake() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
