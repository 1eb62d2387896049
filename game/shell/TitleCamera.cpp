#include "game/shell/TitleCamera.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

void TitleCamera::Start() { _home = GetTransform().Position(); }

void TitleCamera::Update() {
    _time += engine::Time::DeltaTime();
    const float phase = Period > 0 ? 2 * engine::Mathf::PI * _time / Period : 0;
    // Sideways on a sine and along on a slower one, so the path never quite repeats a line.
    GetTransform().SetPosition(_home + engine::Vector3(Sway.x * std::sin(phase), Sway.y * std::sin(phase),
                                                       Sway.z * std::sin(0.5f * phase)));
}

void TitleCamera::Register(engine::TypeRegistry& types) {
    types.Component<TitleCamera>("TitleCamera").Field("Sway", &TitleCamera::Sway).Field("Period", &TitleCamera::Period);
}

}  // namespace game
