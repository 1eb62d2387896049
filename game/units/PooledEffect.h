#pragma once
// A pooled one-off effect (a ghost, a puff, a stain): its particle effects restart whenever it
// is taken from its pool (they play on becoming active), and it goes back to the pool `Lifetime` seconds later, so the
// effects of many deaths reuse a few objects.
#include "game/core/PooledObject.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class PooledEffect : public PooledObject {
public:
    /// Seconds from being taken to going back.
    float Lifetime = 2.0f;

    void OnEnable() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
