#pragma once
// The launch screen's camera drifting slowly over the table: it sways from where the scene puts
// it by Sway (world units) and back over Period seconds, keeping its heading. Decoration only.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class TitleCamera : public engine::Component {
public:
    engine::Vector3 Sway{5, 0, 3};
    float Period = 24;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector3 _home;
    float _time = 0;
};

}  // namespace game
