#pragma once
// The small health bar floating over the base.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class LifeCanvas : public engine::Component {
public:
    /// Its fill shows the base's remaining share of hit points.
    engine::Ref<engine::Image> HealthBar;

    /// Fill = hp / the configured base hit points; the image clamps it to [0, 1].
    void SetHP(int32_t hp);

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
