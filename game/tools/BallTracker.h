#pragma once
// Marks a ball whose play is recorded for the heatmaps (the ball prefab carries it). Enabled
// trackers are listed here, so the play recorder samples them without searching the scene, and
// the ball's contacts are passed on to whoever listens.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class BallTracker : public engine::Component {
public:
    /// Hears every contact point where a tracked ball strikes something.
    class CollisionListener {
    public:
        virtual void BallCollided(const engine::Vector3& point) = 0;

    protected:
        ~CollisionListener() = default;
    };

    /// The enabled trackers on active objects, in the order they were enabled.
    static const std::vector<BallTracker*>& Tracked() { return _tracked; }
    /// At most one listener; null stops listening.
    static void SetCollisionListener(CollisionListener* listener) { _listener = listener; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& types);

private:
    static std::vector<BallTracker*> _tracked;
    static CollisionListener* _listener;
};

}  // namespace game
