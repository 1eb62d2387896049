#pragma once
// Draws a texture on a rectangle of Size units in its object's XY plane, centred on the object,
// tinted by Color. Sprites are not lit.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class TypeRegistry;

class SpriteRenderer : public Component {
public:
    Ref<Texture2D> Sprite;
    Color SpriteColor = Color::White();
    Vector2 Size{1, 1};

    static void Register(TypeRegistry& types);
};

}  // namespace engine
