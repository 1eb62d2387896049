#pragma once
// What one flipper does with a ball, learnt by playing. A flipper's stroke sends the ball off
// square to the blade as it stands when it meets the ball, so the shot's direction hangs on how
// far the blade has swung by then: 0 degrees for a ball lying on the resting blade, more for a
// ball met above it, still falling. (Where along the blade the ball lies hardly matters: measured,
// a ball struck lying on the blade leaves within a few degrees of the same direction from the
// pivot to the tip.) The model keeps, for spans of that strike angle, the mean direction the
// ball then left in (degrees from straight up the table, positive to the right). Asked for a
// direction, it gives the strike angle whose shots came nearest; spans not tried often enough
// come first.
#include <array>
#include <cstddef>

namespace app {

class FlipperShotModel {
public:
    static constexpr int Places = 6;
    /// Shots a span needs before its mean is trusted.
    static constexpr int Trusted = 3;
    /// The strike angles the model covers, in degrees of the blade's swing (it swings 60).
    static constexpr float Lowest = 0.0f;
    static constexpr float Highest = 48.0f;

    void Record(float strike, float angle);
    /// The strike angle for a shot nearest `angle`; `jitter` (-1..1) moves it within its span.
    float StrikeFor(float angle, float jitter) const;
    /// The mean direction of a span's shots, or 0 without any.
    float MeanAngle(int place) const;
    int Shots(int place) const { return _count[static_cast<size_t>(place)]; }

private:
    static int PlaceOf(float strike);
    static float Middle(int place);

    std::array<float, Places> _sum{};
    std::array<int, Places> _count{};
};

}  // namespace app
