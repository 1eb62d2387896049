#include "app/siegeball/SlingshotAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {
// Inside the rectangle by a little, so the game's clamp never bends the aim.
constexpr float Margin = 0.98f;
}  // namespace

engine::Vector3 SlingshotAim::PullTowards(const engine::Vector3& rest, const engine::Vector3& target, float back) {
    float x = target.x - rest.x;
    float z = target.z - rest.z;
    // Never down or across the table: the widest angle keeps some pull back.
    const float widest = std::tan(WidestAngle * std::numbers::pi_v<float> / 180.0f);
    z = std::max(z, 1e-3f);
    x = std::clamp(x, -z * widest, z * widest);
    float pullBack = MaxBack * Margin * std::clamp(back, 0.0f, 1.0f);
    float pullSideways = -x / z * pullBack;
    if (std::abs(pullSideways) > MaxSideways * Margin) {
        const float shrink = MaxSideways * Margin / std::abs(pullSideways);
        pullSideways *= shrink;
        pullBack *= shrink;
    }
    return {pullSideways, 0.0f, -pullBack};
}

}  // namespace app
