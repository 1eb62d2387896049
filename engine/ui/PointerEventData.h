#pragma once
// What a widget learns of a pointer event: which pointer, where it is now and where it went
// down (screen pixels from the bottom-left), how far it moved since its last event, and whether
// it is dragging (it moved beyond the drag threshold with a drag receiver under it).
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    bool dragging = false;
};

}  // namespace engine
