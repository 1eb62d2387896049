#include "game/units/PooledEffect.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

// A new instance learns its pool only after it has been enabled, hence no check here.
void PooledEffect::OnEnable() {
    CallAfter(Lifetime, [this] { ReturnToPool(); });
}

void PooledEffect::Register(engine::TypeRegistry& types) {
    types.Component<PooledEffect>("PooledEffect").Base<PooledObject>().Field("Lifetime", &PooledEffect::Lifetime);
}

}  // namespace game
