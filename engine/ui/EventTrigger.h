#pragma once
// Pointer events bound in the scene file without code: each event has an event list, e.g. a
// flipper button's PointerDown calls InputManager.OnLeftDown and its PointerUp OnLeftUp.
#include "engine/scene/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TypeRegistry;

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    EventList PointerDown;
    EventList PointerUp;
    EventList PointerClick;
    EventList BeginDrag;
    EventList Drag;
    EventList EndDrag;

    static void Register(TypeRegistry& types);

    void OnPointerDown(const PointerEventData&) override { PointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { PointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { PointerClick.Invoke(); }
    void OnBeginDrag(const PointerEventData&) override { BeginDrag.Invoke(); }
    void OnDrag(const PointerEventData&) override { Drag.Invoke(); }
    void OnEndDrag(const PointerEventData&) override { EndDrag.Invoke(); }
};

}  // namespace engine
