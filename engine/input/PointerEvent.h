#pragma once
// One step of a pointer (the mouse, or one finger): screen pixels, (0, 0) at the bottom-left.
#include "engine/math/Vector2.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;  // the mouse is MousePointerId; each finger has its own id
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;

    static constexpr int MousePointerId = -1;
};

}  // namespace engine
