/*
 * Turns the base's hit points into the fill of its bar.
 */
#include "game/units/LifeCanvas.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/GameplayConfiguration.h"

namespace game {

void LifeCanvas::SetHP(int32_t hp) {
    // Both sides are cast because a whole-number division would drop the fraction: 3 of 4 points
    // must give 0.75, not 0.
    HealthBar->SetFillAmount(static_cast<float>(hp) /
                             static_cast<float>(GameplayConfiguration::instance()->BaseHealthPoints));
}

void LifeCanvas::Register(engine::TypeRegistry& types) {
    types.Component<LifeCanvas>("LifeCanvas")
        .Field("HealthBar", &LifeCanvas::HealthBar)
        .Method("SetHP", &LifeCanvas::SetHP);
}

}  // namespace game
