/*
 * Builds a playable table in code and drives it with injected pointer events. The constructor
 * wires managers, visuals and colliders together by hand, and the other methods then step the
 * world or read its state. Gestures pass from Drag through Pointer, which turns table points into
 * pixels, to PointerAtPixel, which injects one event and runs one frame. A throw by hand needs a
 * ball on the slingshot, so WaitForFirstBall comes before ThrowSoftly, while BallInPlay skips the
 * slingshot altogether.
 */
#include "tests/game/table/TableRig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/LineRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/Tags.h"
#include "game/level/AudioManager.h"
#include "game/level/TextFeedbackManager.h"
#include "game/table/BallLostTrigger.h"
#include "game/table/BallThrow.h"
#include "game/table/BallThrowVisual.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "game/table/InputManager.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;

namespace {

// The position is in world space, whatever the parent's own offset. It is set after parenting
// because SetParent with false keeps the local values, which would shift a child placed earlier.
SceneObject& Child(SceneObject& parent, const std::string& name, const Vector3& position = {}) {
    SceneObject& child = parent.GetScene()->CreateObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetPosition(position);
    return child;
}

// With worldSpace false the two points are relative to the line's own transform, so the caller has
// to place that object too.
engine::LineRenderer* Band(SceneObject& parent, const std::string& name, bool worldSpace) {
    auto* line = Child(parent, name).AddComponent<engine::LineRenderer>();
    line->UseWorldSpace = worldSpace;
    line->SetPositionCount(2);
    return line;
}

}  // namespace

// No frame is stepped in here, so the references between components are in place before a test's
// first frame.
TableRig::TableRig() {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Tags::MAIN_CAMERA);
    cameraObject.GetTransform().SetPositionAndRotation({0, 50, 0}, engine::Quaternion::Euler(90, 0, 0));
    camera = cameraObject.AddComponent<engine::Camera>();
    // The orthographic size is half the view's height: 960 / 30 / 2 = 16 units, so the screen
    // shows 32 units along z and, at 540 pixels, 18 along x. ScreenPoint relies on this scale.
    camera->OrthographicSize = 960 / PixelsPerUnit / 2;

    SceneObject& floor = world.CreateObject("Floor");
    // Half a unit down with a height of 1 puts the top face at y = 0, so a ball of radius 0.5 at
    // SpawnPoint just rests on it.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 80});

    SceneObject& audio = world.CreateObject("Audio");
    // The right side of an assignment is evaluated first, so the source is added before the
    // manager.
    audio.AddComponent<AudioManager>()->sfxAS = audio.AddComponent<engine::AudioSource>();

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    throwPanel = &Child(canvas, "Throw Panel");
    // Switched off before its components go on, so the throw curve is set by the time the panel is
    // first activated.
    throwPanel->SetActive(false);
    auto* rect = throwPanel->AddComponent<engine::RectTransform>();
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    rect->SizeDelta = {0, 0};
    throwPanel->AddComponent<engine::Image>()->ImageColor = {1, 1, 1, 0};
    ballThrow = throwPanel->AddComponent<BallThrow>();
    // A straight line from 0 to 1 leaves its input unchanged: a pull of 0.5 gives 0.5, which keeps
    // throw forces easy to predict.
    ballThrow->BallThrowForceCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    SceneObject& feedback = Child(canvas, "Feedback");
    feedback.AddComponent<engine::RectTransform>();
    auto* feedbackManager = feedback.AddComponent<TextFeedbackManager>();
    feedbackManager->feedbackPanelCG = feedback.AddComponent<engine::Panel>();
    feedbackManager->feedbackText = feedback.AddComponent<engine::Text>();

    SceneObject& slingshot = world.CreateObject("Slingshot");
    visual = slingshot.AddComponent<BallThrowVisual>();
    SceneObject& container = Child(slingshot, "Container");
    visual->Container = &container;
    visual->LeftLine = Band(container, "Left Band", true);
    visual->RightLine = Band(container, "Right Band", true);
    SceneObject& pouch = Child(container, "Pouch", SpawnPoint + Vector3(0, 0, -0.5f));
    visual->Slingshot = &pouch;
    // Placed exactly on the pouch, so turning it swings both handles about the pouch's centre. The
    // handles follow the pouch, while the anchors below hang from the slingshot and stay put.
    SceneObject& rotator = Child(pouch, "Rotator", pouch.GetTransform().Position());
    visual->SlingshotRotator = &rotator.GetTransform();
    visual->LeftHandle = &Child(rotator, "Left Handle", SpawnPoint + Vector3(-1, 0, -0.6f)).GetTransform();
    visual->RightHandle = &Child(rotator, "Right Handle", SpawnPoint + Vector3(1, 0, -0.6f)).GetTransform();
    visual->LeftLineStartPoint = &Child(slingshot, "Left Anchor", {-3, 0.5f, 0}).GetTransform();
    visual->RightLineStartPoint = &Child(slingshot, "Right Anchor", {3, 0.5f, 0}).GetTransform();
    engine::LineRenderer* aim = Band(container, "Aim Line", false);
    // This line uses local points, so its object is moved to the spot where the ball waits.
    aim->GetTransform().SetPosition(SpawnPoint);
    visual->ThrowLine = aim;
    // Only the container is hidden; BallThrowVisual sits on its parent, which stays active.
    container.SetActive(false);

    SceneObject& inputObject = world.CreateObject("Input");
    input = inputObject.AddComponent<InputManager>();
    input->ThrowBallPanel = throwPanel;

    SceneObject& cameraTarget = world.CreateObject("Camera Target");
    cameraTarget.GetTransform().SetPosition(cameraObject.GetTransform().Position());
    SceneObject& bottom = world.CreateObject("Camera Bottom");
    bottom.GetTransform().SetPosition(cameraObject.GetTransform().Position());
    SceneObject& top = world.CreateObject("Camera Top");
    // The camera's range starts at its initial position and ends 30 units further up the table.
    top.GetTransform().SetPosition(cameraObject.GetTransform().Position() + Vector3(0, 0, 30));
    cameraManager = world.CreateObject("Camera Manager").AddComponent<CameraManager>();
    cameraManager->cameraTR = &cameraObject.GetTransform();
    cameraManager->cameraPosition = &cameraTarget.GetTransform();
    cameraManager->startTR = &bottom.GetTransform();
    cameraManager->endTR = &top.GetTransform();

    SceneObject& spawn = world.CreateObject("Ball Spawn Point");
    spawn.GetTransform().SetPosition(SpawnPoint);
    balls = world.CreateObject("Balls").AddComponent<BallsManager>();
    balls->ballSpawnPoint = &spawn.GetTransform();

    SceneObject& drainObject = world.CreateObject("Drain");
    drainObject.GetTransform().SetPosition(DrainCenter);
    drainTrigger = drainObject.AddComponent<engine::BoxCollider>();
    drainTrigger->SetIsTrigger(true);
    // Around DrainCenter this covers x from -15 to 15 and z from -21 to -19, still above the
    // floor, which reaches z = -40.
    drainTrigger->SetSize({30, 1, 2});
    drain = drainObject.AddComponent<BallLostTrigger>();
    drain->colliders = {drainTrigger};
}

SceneObject& TableRig::WaitForFirstBall() {
    // Gives up after 120 frames; a ball that is already waiting costs none.
    for (int frame = 0; frame < 120 && !balls->newBall; ++frame) world.Frame();
    return *balls->newBall;
}

void TableRig::ThrowSoftly() { Drag(SpawnPoint, {SpawnPoint + Vector3(0, 0, -0.5f), SpawnPoint + Vector3(0, 0, -1)}); }

SceneObject& TableRig::BallInPlay(const Vector3& position, const Vector3& velocity) {
    SceneObject& ball = engine::Instantiate(*AssetsConfiguration::instance()->Ball_prefab, position,
                                            engine::Quaternion::Identity());
    auto* body = ball.GetComponent<engine::Rigidbody>();
    // Velocity does not drive a kinematic body, so the body is made dynamic first. The manager is
    // told last, when the ball already has its velocity.
    body->SetIsKinematic(false);
    body->SetVelocity(velocity);
    balls->OnNewBall(&ball);
    return ball;
}

engine::Vector2 TableRig::ScreenPoint(const Vector3& point) {
    // Worked out from constants, not from the camera, so it holds while the camera is at its
    // starting position. The point (1, 0.5, -2) gives pixel (300, 420); height plays no part.
    return {270 + point.x * PixelsPerUnit, 480 + point.z * PixelsPerUnit};
}

void TableRig::Pointer(engine::PointerPhase phase, const Vector3& at) { PointerAtPixel(phase, ScreenPoint(at)); }

void TableRig::PointerAtPixel(engine::PointerPhase phase, const engine::Vector2& pixel) {
    engine::Input::System().InjectPointer({0, phase, pixel});
    // A frame after each event keeps a press and its release from landing in the same frame.
    world.Frame();
}

// The finger lifts at the last point of the path, or at `from` if the path is empty. With `lift`
// false it stays down, and the caller has to send the Up.
void TableRig::Drag(const Vector3& from, std::initializer_list<Vector3> path, bool lift) {
    Pointer(engine::PointerPhase::Down, from);
    Vector3 last = from;
    for (const Vector3& point : path) {
        Pointer(engine::PointerPhase::Move, point);
        last = point;
    }
    if (lift) Pointer(engine::PointerPhase::Up, last);
}

int TableRig::PlayedCount(const std::string& soundName) {
    int count = 0;
    for (const engine::PlayedSound& played : world.Engine().GetSystem<engine::AudioSystem>()->Played())
        if (played.clip.starts_with("audio/" + soundName + "_")) ++count;
    return count;
}

int TableRig::BallCount() const {
    int count = 0;
    for (const auto& ball : balls->ballGos)
        if (ball) ++count;
    return count;
}

}  // namespace game
