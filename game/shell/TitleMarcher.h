#pragma once
// A soldier of the launch screen's picture: it walks a line of points at a steady pace, rocking
// as it goes, and starts again from the first point once it reaches the last. Pure decoration:
// no physics, no navigation, no draw from the game's random generator.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class TitleMarcher : public engine::Component {
public:
    /// The way, in world space (two points at least).
    std::vector<engine::Vector3> Points;
    float Speed = 2.5f;
    /// How far along the way it starts, so a column of marchers walks spaced out.
    float StartDistance = 0;
    /// The model that rocks (optional).
    engine::Ref<engine::Transform> Visual;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Place();

    float _distance = 0;
    float _length = 0;
};

}  // namespace game
