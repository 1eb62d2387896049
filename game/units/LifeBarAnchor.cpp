/*
 * Sets the bar's world position to its parent's plus Offset, on waking and again in each
 * LateUpdate; a bar without a parent stays put.
 */
#include "game/units/LifeBarAnchor.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

void LifeBarAnchor::Place() {
    engine::Transform& transform = GetTransform();
    if (const engine::Transform* parent = transform.Parent()) transform.SetPosition(parent->Position() + Offset);
}

void LifeBarAnchor::Register(engine::TypeRegistry& types) {
    types.Component<LifeBarAnchor>("LifeBarAnchor").Field("Offset", &LifeBarAnchor::Offset);
}

}  // namespace game
