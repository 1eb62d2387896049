/*
 * Registers the sprite component's fields by name; the tint is registered as "Color", though its
 * member is SpriteColor.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void SpriteRenderer::Register(TypeRegistry& types) {
    types.Component<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::Sprite)
        .Field("Color", &SpriteRenderer::SpriteColor)
        .Field("Size", &SpriteRenderer::Size);
}

}  // namespace engine
