#pragma once
// Sees every key, pointer and controller axis event the input system applies, in the order it applies them, so a
// run's input can be recorded and played back.
#include "engine/input/GamepadAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void KeyApplied(KeyCode key, bool down) = 0;
    /// Every queued pointer event, before the input system drops moves and releases of pointers
    /// that are not down: played back, it meets the same state and is dropped the same way.
    virtual void PointerApplied(const PointerEvent& event) = 0;
    virtual void AxisApplied(GamepadAxis axis, float value) = 0;
};

}  // namespace engine
