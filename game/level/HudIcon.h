#pragma once
// A small picture for the heads-up display drawn in code when the object is created, so the
// game ships no image files for it: the ball beside the balls-in-play count, the stars of the
// end panels, the skull of the boss's banner. The icon is white with soft edges (the ball is
// shaded grey); the Image on the same object draws it, tinted by its colour.
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Texture2D;
class TypeRegistry;
}  // namespace engine

namespace game {

enum class HudIconShape { Ball, Star, Skull };

class HudIcon : public engine::Component {
public:
    HudIconShape Shape = HudIconShape::Ball;
    /// Pixels on a side.
    int Resolution = 64;

    /// The icon's picture: coverage in alpha, four by four samples a pixel.
    static std::unique_ptr<engine::Texture2D> Draw(HudIconShape shape, int resolution);

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::unique_ptr<engine::Texture2D> _texture;
};

}  // namespace game
