/*
 * Moves a figure along a line of points by distance walked. Start measures the line once, Update
 * adds to the distance, and Place derives the whole pose from it, so points changed after Start
 * are not measured again.
 */
#include "game/shell/TitleMarcher.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

namespace {
// At the default speed of 2.5 this gives 4 cycles a second.
constexpr float STEPS_PER_UNIT = 1.6f;  // rocking cycles per unit walked
constexpr float ROCK_DEGREES = 8;
constexpr float HOP = 0.12f;
}  // namespace

void TitleMarcher::Start() {
    _length = 0;
    for (size_t i = 1; i < Points.size(); ++i) _length += engine::Vector3::Distance(Points[i - 1], Points[i]);
    _distance = StartDistance;
    Place();
}

void TitleMarcher::Update() {
    _distance += Speed * engine::Time::DeltaTime();
    Place();
}

void TitleMarcher::Place() {
    if (Points.size() < 2 || _length <= 0) return;
    // With legs of 4 and 6 and a distance of 17, this gives 7; the first leg takes 4, and the
    // remaining 3 of 6 put the figure halfway along the second.
    float along = engine::Mathf::Repeat(_distance, _length);
    for (size_t i = 1; i < Points.size(); ++i) {
        const engine::Vector3 from = Points[i - 1], to = Points[i];
        const float leg = engine::Vector3::Distance(from, to);
        if (along > leg && i + 1 < Points.size()) {
            along -= leg;
            continue;
        }
        const float k = leg > 0 ? std::min(along / leg, 1.0f) : 1.0f;
        GetTransform().SetPosition(engine::Vector3::Lerp(from, to, k));
        // A leg of no length has no direction, so the heading is kept.
        if (leg > 0) GetTransform().SetForward((to - from) / leg);
        break;
    }
    if (!Visual) return;
    // Uses the unwrapped distance, so the rocking does not jump when the walk restarts. The
    // absolute sine below makes two hops per rocking cycle.
    const float phase = _distance * STEPS_PER_UNIT * 2 * engine::Mathf::PI;
    Visual->SetLocalPosition({0, HOP * std::abs(std::sin(phase)), 0});
    Visual->SetLocalEulerAngles({0, 0, ROCK_DEGREES * std::sin(phase)});
}

void TitleMarcher::Register(engine::TypeRegistry& types) {
    types.Component<TitleMarcher>("TitleMarcher")
        .Field("Points", &TitleMarcher::Points)
        .Field("Speed", &TitleMarcher::Speed)
        .Field("StartDistance", &TitleMarcher::StartDistance)
        .Field("Visual", &TitleMarcher::Visual);
}

}  // namespace game
