/*
 * Follows each captured pointer from press to release and calls the handler components on the
 * objects chosen at the press. Handle routes events by pointer id: Down raycasts, climbs the
 * parents for receivers and stores a Pointer, while Move and Release go through Step, which
 * updates position and moved flag. HoldBack marks the stored pointers for a pause; those released
 * meanwhile stay listed until it ends.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

// Disabled or dying components do not count, so the search goes on to the parent.
template <typename Handler> bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled() && !component->IsDestroyPending()) return true;
    return false;
}

/// The object at or above `from` that takes events of this kind.
template <typename Handler> SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->ParentObject())
        if (HasHandler<Handler>(*at)) return at;
    return nullptr;
}

/// Hands the event to every receiver of the kind on the object. Receivers may add components,
/// so the list is walked by index.
template <typename Handler, typename Call> void Execute(SceneObject* target, Call&& call) {
    if (!target) return;
    const auto& components = target->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component); handler && component->IsActiveAndEnabled() && !component->IsDestroyPending())
            call(*handler);
    }
}

}  // namespace

PointerDispatcher::Pointer* PointerDispatcher::Find(int id) {
    // A pointer released during a pause is no longer the one that id stands for.
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [id](const Pointer& pointer) { return pointer.id == id && !pointer.releasedLate; });
    // Points into the vector, so it is good only until a pointer is added or erased.
    return it == _pointers.end() ? nullptr : &*it;
}

void PointerDispatcher::Erase(int id) {
    // An entry released late under the same id stays, since HoldBack still owes it a release.
    std::erase_if(_pointers, [id](const Pointer& pointer) { return pointer.id == id && !pointer.releasedLate; });
}

// Receivers never re-enter the dispatcher (pointers they inject are queued for the next frame),
// so a Pointer stays where it is while its receivers run.
bool PointerDispatcher::Handle(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) return Down(event);
    Pointer* pointer = Find(event.pointerId);
    if (!pointer) return false;
    // Claimed but not delivered; the position stays as it was, which is where the late release
    // will happen.
    if (pointer->heldBack) {
        if (event.phase == PointerPhase::Up) pointer->releasedLate = true;
        return true;
    }
    if (event.phase == PointerPhase::Move) return Move(*pointer, event.position);
    Release(*pointer, event.position, true);
    Erase(event.pointerId);
    return true;
}

void PointerDispatcher::HoldBack(bool hold) {
    // Pointers pressed after this call start with heldBack false and so work during the pause.
    for (Pointer& pointer : _pointers) pointer.heldBack = hold;
    if (hold) return;
    // Releases without a click, and erases only after the loop so that the entries stay put while
    // receivers run.
    for (Pointer& pointer : _pointers)
        if (pointer.releasedLate) Release(pointer, pointer.position, false);
    std::erase_if(_pointers, [](const Pointer& pointer) { return pointer.releasedLate; });
}

PointerEventData PointerDispatcher::Step(Pointer& pointer, const Vector2& position) {
    // Built before the position is overwritten, as the delta needs the old one: from (10, 10) to
    // (14, 10) it is (4, 0).
    PointerEventData data{pointer.id, position, pointer.pressPosition, position - pointer.position, pointer.dragging};
    pointer.position = position;
    // Stays set when the pointer returns to its starting point, so the click remains lost.
    if (Vector2::Distance(position, pointer.pressPosition) > _ui.DragThresholdPixels()) pointer.moved = true;
    return data;
}

bool PointerDispatcher::Down(const PointerEvent& event) {
    // A pointer that went down again without coming up (a lost release) lets go first.
    if (Pointer* stale = Find(event.pointerId)) {
        // Either branch frees the id; otherwise Find would keep returning the old entry and not
        // the new press.
        if (stale->heldBack) {
            stale->releasedLate = true;
        } else {
            Release(*stale, event.position, false);
            Erase(event.pointerId);
        }
    }
    Graphic* hit = _ui.Raycast(event.position);
    if (!hit) return false;
    SceneObject* object = &hit->GetSceneObject();
    Pointer pointer;
    pointer.id = event.pointerId;
    pointer.pressPosition = pointer.position = event.position;
    SceneObject* press = HandlerObject<IPointerDownHandler>(object);
    pointer.click = HandlerObject<IPointerClickHandler>(object);
    // Without a PointerDown receiver, the click receiver or else a PointerUp receiver is kept for
    // the release.
    pointer.press = press ? press : pointer.click ? pointer.click.Get() : HandlerObject<IPointerUpHandler>(object);
    pointer.drag = HandlerObject<IDragHandler>(object);
    _pointers.push_back(pointer);
    PointerEventData data{event.pointerId, event.position, event.position, {}, false};
    // Uses the local `press`, which is null when only a fallback was captured.
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    return true;
}

bool PointerDispatcher::Move(Pointer& pointer, const Vector2& position) {
    bool wasMoved = pointer.moved;
    PointerEventData data = Step(pointer, position);
    // The move that crosses the threshold sends BeginDrag and then Drag. The flag is set in `data`
    // too, because Step copied its earlier value.
    if (!wasMoved && pointer.moved && pointer.drag) {
        pointer.dragging = data.dragging = true;
        Execute<IBeginDragHandler>(pointer.drag.Get(), [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    }
    if (pointer.dragging) Execute<IDragHandler>(pointer.drag.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
    return true;
}

void PointerDispatcher::Release(Pointer& pointer, const Vector2& position, bool mayClick) {
    // This step can itself cross the threshold, which rules out the click but starts no drag.
    PointerEventData data = Step(pointer, position);
    Execute<IPointerUpHandler>(pointer.press.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (mayClick && !pointer.moved && pointer.click) {
        Graphic* over = _ui.Raycast(position);
        // Compares the click receivers, not the graphics, so pressing a button's image and
        // releasing on its label still clicks.
        if (over && HandlerObject<IPointerClickHandler>(&over->GetSceneObject()) == pointer.click.Get())
            Execute<IPointerClickHandler>(pointer.click.Get(), [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (pointer.dragging) Execute<IEndDragHandler>(pointer.drag.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
}

}  // namespace engine
