#pragma once
// Turns pointer events into widget events. A pointer that goes down on a raycast target is
// captured: the object that took its PointerDown gets its PointerUp, and its drag receiver its
// BeginDrag / Drag / EndDrag, wherever it moves meanwhile (a finger sliding off a flipper
// button still releases it). It drags once it is farther than the drag threshold from where it
// went down, and then it no longer clicks; a click also needs the release over the clicked
// object. Every pointer is independent. Pointers that went down on no widget are not taken.
//
// While the game is paused, pointers held on widgets from before the pause are held back: their
// moves are dropped and a release waits for the resume, so a drag begun in play (on the
// slingshot) never acts under the pause panel. Pointers that go down during the pause work.
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class UISystem;

class PointerDispatcher {
public:
    explicit PointerDispatcher(UISystem& ui) : _ui(ui) {}

    /// True when the event belongs to the interface.
    bool Handle(const PointerEvent& event);
    /// Pointers held down on widgets now.
    int CapturedCount() const { return static_cast<int>(_pointers.size()); }
    /// Holds back the pointers held now (the game pauses) or lets them go on (it resumes):
    /// those released meanwhile are released then, where they were before the pause.
    void HoldBack(bool hold);

private:
    struct Pointer {
        int id = 0;
        Ref<SceneObject> press;  // takes PointerDown and PointerUp
        Ref<SceneObject> click;
        Ref<SceneObject> drag;
        Vector2 pressPosition;
        Vector2 position;
        bool moved = false;  // beyond the drag threshold at some point
        bool dragging = false;
        bool heldBack = false;     // went down before the pause that goes on
        bool releasedLate = false;  // released during that pause
    };

    Pointer* Find(int id);
    void Erase(int id);
    bool Down(const PointerEvent& event);
    bool Move(Pointer& pointer, const Vector2& position);
    /// PointerUp, then Click (when allowed and earned), then EndDrag.
    void Release(Pointer& pointer, const Vector2& position, bool mayClick);
    /// Moves the pointer to `position` (marking it moved once beyond the threshold) and
    /// describes it for the receivers.
    PointerEventData Step(Pointer& pointer, const Vector2& position);

    UISystem& _ui;
    std::vector<Pointer> _pointers;
};

}  // namespace engine
