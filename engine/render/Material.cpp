/*
 * Registers the surface description as a plain struct, which gets no create function because it
 * lives as a value inside another type's field.
 */
#include "engine/render/Material.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Material::Register(TypeRegistry& types) {
    types.Struct<Material>("Material")
        .Field("Color", &Material::color)
        .Field("Texture", &Material::texture)
        .Field("TextureOffset", &Material::textureOffset)
        .Field("TextureScale", &Material::textureScale)
        .Field("Transparent", &Material::transparent)
        .Field("Lit", &Material::lit);
}

}  // namespace engine
