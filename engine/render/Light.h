#pragma once
// The scene's directional light, shining along its transform's forward, and the ambient light
// that fills what it does not reach. The first enabled light found is used.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class Light : public Component {
public:
    Color LightColor = Color::White();
    float Intensity = 1;
    Color AmbientColor{0.35f, 0.35f, 0.4f, 1};

    static void Register(TypeRegistry& types);
};

}  // namespace engine
