/*
 * Refills the wave list from the hierarchy below the container, on enable and on validation.
 */
#include "game/units/WavesContainer.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/units/EnemyWave.h"

namespace game {

void WavesContainer::OnEnable() { CollectWaves(); }

void WavesContainer::OnValidate() { CollectWaves(); }

void WavesContainer::CollectWaves() {
    // Emptied first, so that a repeated enable does not list a wave twice.
    Waves.clear();
    for (EnemyWave* wave : GetSceneObject().GetComponentsInChildren<EnemyWave>(false)) Waves.emplace_back(wave);
}

void WavesContainer::Register(engine::TypeRegistry& types) {
    types.Component<WavesContainer>("WavesContainer")
        .Field("Waves", &WavesContainer::Waves)
        .Method("OnValidate", &WavesContainer::OnValidate);
}

}  // namespace game
