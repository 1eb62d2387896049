#pragma once
// A player for unattended runs (--autoplay). It plays only with a player's hands: a finger
// dragged on the throw panel, the flipper keys and the explode key, all injected into the input
// system before each frame. It decides from what is on screen: whether the throw panel is up,
// and where the balls and the flippers appear through the main camera. It counts nothing
// itself: the game's own components add what happened to the run summary.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <map>

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace app {

class AutoplayBot {
public:
    explicit AutoplayBot(engine::Engine& engine) : _engine(engine) {}

    /// Looks at the current picture and queues this frame's input; call before each frame.
    void Act();

private:
    enum class ThrowStep { Waiting, Pulling, Released };

    struct Finger {
        ThrowStep step = ThrowStep::Waiting;
        double startAt = -1;       // game time of the pointer down
        engine::Vector3 restWorld;  // the waiting ball where the drag began
        engine::Vector3 pullWorld;  // where the drag ends
        int moveFrame = 0;
    };

    struct Flipper {
        engine::KeyCode key;
        double releaseAt = -1;     // game time of the planned release, < 0 when not held
        double readyAt = 0;        // no new press before this
    };

    void Throw(const engine::Camera& camera, double now);
    void Flip(const engine::Camera& camera, double now);
    void MaybeExplode(double now);
    void Point(int phase, const engine::Camera& camera, const engine::Vector3& world);
    float PixelsPerUnit(const engine::Camera& camera) const;

    engine::Engine& _engine;
    Finger _finger;
    std::array<Flipper, 2> _flippers{Flipper{engine::KeyCode::LeftArrow}, Flipper{engine::KeyCode::RightArrow}};
    std::map<int, engine::Vector2> _lastBallScreen;  // by object slot: last frame's screen point
    double _nextExplodeAt = -1;
    bool _spaceHeld = false;
};

}  // namespace app
