#pragma once
// Chooses panel buttons without a pointer, for a controller: the d-pad moves a focus over the
// buttons a finger could press now (on an active object, interactable, and not covered by a
// panel above them), top to bottom and left to right; the south button presses the one in
// focus. The buttons are gathered on each move, so panels that open and close need no setup.
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class ButtonFocus {
public:
    /// Moves the focus `step` buttons on (negative: back), wrapping round; a focus that is gone
    /// or was never set starts at the first button (or the last, going back).
    void Move(int step);
    /// Presses the focused button if it can still be pressed; false when nothing was pressed.
    bool Press();
    void Clear();
    engine::Button* Focused() const;

private:
    engine::Ref<engine::Button> _focused;
};

}  // namespace game
