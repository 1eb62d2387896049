#pragma once
// How a renderer's surface looks: a colour (its alpha used when Transparent), an optional
// texture with an offset and a scale (a scrolling line texture moves its offset), and whether it
// is lit by the scene's light. Each renderer holds its own material.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Serializer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Ref.h"

namespace engine {

struct Material {
    Color color = Color::White();
    Ref<Texture2D> texture;
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    bool transparent = false;
    bool lit = true;

    static void Register(TypeRegistry& types);
};

}  // namespace engine
