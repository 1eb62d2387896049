/*
 * Registers the raycast switch with the type registry, leaving out the run-time tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Graphic::Register(TypeRegistry& types) {
    types.Component<Graphic>("Graphic").Field("RaycastTarget", &Graphic::RaycastTarget);
}

}  // namespace engine
