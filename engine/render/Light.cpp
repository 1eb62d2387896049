/*
 * Registers the light component's editable values; the member LightColor goes by the name "Color"
 * there.
 */
#include "engine/render/Light.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Light::Register(TypeRegistry& types) {
    types.Component<Light>("Light")
        .Field("Color", &Light::LightColor)
        .Field("Intensity", &Light::Intensity)
        .Field("AmbientColor", &Light::AmbientColor);
}

}  // namespace engine
