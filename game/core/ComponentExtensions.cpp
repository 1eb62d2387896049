/*
 * Forwards to the component's own CallAfter, moving the delegate to spare a copy of its captures.
 */
#include "game/core/ComponentExtensions.h"

#include "engine/scene/Component.h"

namespace game {

void ComponentExtensions::Invoke(engine::Component& component, std::function<void()> theDelegate, float time) {
    component.CallAfter(time, std::move(theDelegate));
}

}  // namespace game
