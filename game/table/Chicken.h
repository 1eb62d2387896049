#pragma once
// A decorative chicken that walks a loop of points, pausing IdleTime at each (the first pause
// where it stands when the level starts), and dies with an animation when its Destroyable is
// destroyed. The walk moves the transform directly and never turns it. Its Destroyable must keep
// it for longer than the 2.8 s its death effect waits.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class Chicken : public engine::Component {
public:
    float IdleTime = 1;
    float Speed = 1;
    /// World points of the loop.
    std::vector<engine::Vector3> Path;
    int32_t CurrentPathPoint = 0;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Transform> puffParticlePos;

    /// Heard as the message its Destroyable sends.
    void OnDestroyableDestroy();

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void SetIdle(bool idle);

    bool _isIdling = true;
    float _idleStart = 0;
    bool _died = false;
};

}  // namespace game
