#pragma once
// Where to drag the slingshot's ball to send it at a point. The slingshot throws the ball from
// where it was let go towards its rest point, as hard as the pull back (its z) asks, so the pull
// is the aim reversed, kept inside the drag rectangle behind the rest point.
#include "engine/math/Vector3.h"

namespace app {

class SlingshotAim {
public:
    /// The drag rectangle: this far sideways either way and this far back.
    static constexpr float MaxSideways = 4.0f;
    static constexpr float MaxBack = 5.0f;
    /// The widest throw from straight up the table, in degrees: wider ones pull back too little.
    static constexpr float WidestAngle = 60.0f;

    /// The pull (from the rest point, world units, y 0) that throws a ball resting at `rest`
    /// towards `target` with `back` (0..1) of the full pull, or less when the angle needs it.
    static engine::Vector3 PullTowards(const engine::Vector3& rest, const engine::Vector3& target, float back);
};

}  // namespace app
