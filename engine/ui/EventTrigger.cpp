/*
 * Registers the six event lists under the names that scene files use; the handlers in the class
 * each do no more than invoke the matching list.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void EventTrigger::Register(TypeRegistry& types) {
    types.Component<EventTrigger>("EventTrigger")
        .Field("PointerDown", &EventTrigger::PointerDown)
        .Field("PointerUp", &EventTrigger::PointerUp)
        .Field("PointerClick", &EventTrigger::PointerClick)
        .Field("BeginDrag", &EventTrigger::BeginDrag)
        .Field("Drag", &EventTrigger::Drag)
        .Field("EndDrag", &EventTrigger::EndDrag);
}

}  // namespace engine
