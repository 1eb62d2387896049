#pragma once
// A small table built in code for the ball, slingshot, camera and explosion tests: a camera
// looking straight down (30 pixels per unit on the 540 x 960 headless screen, centred on the
// slingshot), a floor, the level-wide managers of the table, the throw panel over the whole
// screen with the slingshot visuals, a drain and a sound manager.
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "tests/support/TestWorld.h"

#include <string>

namespace engine {
class BoxCollider;
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class BallLostTrigger;
class BallThrow;
class BallThrowVisual;
class BallsManager;
class CameraManager;
class InputManager;

class TableRig {
public:
    static constexpr float PixelsPerUnit = 30.0f;
    static constexpr float BallRadius = 0.5f;
    /// Where the slingshot holds a new ball.
    static constexpr engine::Vector3 SpawnPoint{0, BallRadius, 0};
    /// The drain's trigger: a box below the table's bottom edge.
    static constexpr engine::Vector3 DrainCenter{0, 0.5f, -20};

    TableRig();

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    BallsManager* balls = nullptr;
    CameraManager* cameraManager = nullptr;
    InputManager* input = nullptr;
    BallThrow* ballThrow = nullptr;
    BallThrowVisual* visual = nullptr;
    BallLostTrigger* drain = nullptr;
    engine::BoxCollider* drainTrigger = nullptr;
    engine::SceneObject* throwPanel = nullptr;

    /// Runs until the first ball waits on the slingshot.
    engine::SceneObject& WaitForFirstBall();
    /// The waiting ball pulled back one unit and let go: in play, slowly up the table.
    void ThrowSoftly();
    /// A ball brought into play at `position` with `velocity`, as a ball spawner does.
    engine::SceneObject& BallInPlay(const engine::Vector3& position, const engine::Vector3& velocity = {});
    /// The screen pixel over a point of the table.
    static engine::Vector2 ScreenPoint(const engine::Vector3& world);
    /// One step of a finger over a point of the table (or a screen pixel), then a frame.
    void Pointer(engine::PointerPhase phase, const engine::Vector3& at);
    void PointerAtPixel(engine::PointerPhase phase, const engine::Vector2& pixel);
    /// A finger put down at `from`, moved to each point in turn (a frame each), and lifted.
    void Drag(const engine::Vector3& from, std::initializer_list<engine::Vector3> path, bool lift = true);
    /// Sounds played so far whose clips belong to `soundName` (e.g. "sling_pull").
    int PlayedCount(const std::string& soundName);
    int BallCount() const;
};

}  // namespace game
