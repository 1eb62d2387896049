/*
 * Draws the slingshot around the ball that BallsManager holds in newBall. BallThrow drives it:
 * OnBallThrowActive shows it and starts the per-frame work, and OnBallThrowed ends the aim line
 * and schedules ResetSlingshot. In between, Update takes the ball's position and BallThrow's
 * ThrowVector and moves the pouch, the bands and the aim line to match. The _update flag marks
 * that span and outlasts the throw by HideDelay.
 */
#include "game/table/BallThrowVisual.h"

#include "engine/fx/LineRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ComponentExtensions.h"
#include "game/table/BallThrow.h"
#include "game/table/BallsManager.h"

namespace game {

using engine::Vector3;

engine::Ref<BallThrowVisual> BallThrowVisual::instance;

namespace {

constexpr float HideDelay = 0.2f;
constexpr float ScrollSpeed = 3.0f;  // texture repeats per second

}  // namespace

void BallThrowVisual::Awake() {
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());
}

void BallThrowVisual::OnBallThrowActive() {
    Container->SetActive(true);
    // The anchor ends are set once per ball; Update moves only point 1 of each band.
    LeftLine->SetPosition(0, LeftLineStartPoint->Position());
    RightLine->SetPosition(0, RightLineStartPoint->Position());
    _update = true;
    BallsManager* balls = BallsManager::instance.Get();
    engine::SceneObject* ball = balls ? balls->newBall.Get() : nullptr;
    _ballTR = ball ? &ball->GetTransform() : nullptr;
    // Remembered because ResetSlingshot needs the rest point after the ball has left it.
    if (_ballTR) _ballDefaultPos = _ballTR->Position();
    ThrowLine->SetEnabled(true);
    ThrowLine->SetPosition(1, Vector3::Zero());
}

void BallThrowVisual::Update() {
    if (!_update) return;
    LeftLine->SetPosition(1, LeftHandle->Position());
    RightLine->SetPosition(1, RightHandle->Position());
    Vector3 aim = BallThrow::instance ? BallThrow::instance->ThrowVector : Vector3::Zero();
    // This goes on until ResetSlingshot runs, so the pouch follows the released ball for the first
    // 0.2 s of its flight.
    if (_ballTR) Slingshot->GetTransform().SetPosition(_ballTR->Position() + _slingshotOffsett);
    SlingshotRotator->LookAt(Slingshot->GetTransform().Position() + aim, Vector3::Up());
    ThrowLine->SetPosition(1, aim);
    // Scaled by frame time, so the scroll speed doesn't depend on the frame rate.
    ThrowLine->material.textureOffset.x -= ScrollSpeed * engine::Time::DeltaTime();
}

void BallThrowVisual::OnBallThrowed() {
    ThrowLine->SetPosition(1, Vector3::Zero());
    ThrowLine->SetEnabled(false);
    ComponentExtensions::Invoke(*this, [this] { ResetSlingshot(); }, HideDelay);
}

void BallThrowVisual::ResetSlingshot() {
    _update = false;
    // Uses fixed offsets from the rest point instead of the handles, so the bands return to the
    // same pose whatever the last pull was.
    LeftLine->SetPosition(1, _ballDefaultPos + _leftOffsett);
    RightLine->SetPosition(1, _ballDefaultPos + _rightOffsett);
    Slingshot->GetTransform().SetPosition(_ballDefaultPos + _slingshotOffsett);
    SlingshotRotator->LookAt(Slingshot->GetTransform().Position() + Vector3::Forward(), Vector3::Up());
    Container->SetActive(false);
}

void BallThrowVisual::OnDestroy() {
    // The line may be gone before this component is, hence the check.
    if (ThrowLine) ThrowLine->material.textureOffset = {0, 0};
}

void BallThrowVisual::Register(engine::TypeRegistry& types) {
    types.Component<BallThrowVisual>("BallThrowVisual")
        .Field("Container", &BallThrowVisual::Container)
        .Field("LeftLine", &BallThrowVisual::LeftLine)
        .Field("RightLine", &BallThrowVisual::RightLine)
        .Field("Slingshot", &BallThrowVisual::Slingshot)
        .Field("SlingshotRotator", &BallThrowVisual::SlingshotRotator)
        .Field("LeftHandle", &BallThrowVisual::LeftHandle)
        .Field("RightHandle", &BallThrowVisual::RightHandle)
        .Field("LeftLineStartPoint", &BallThrowVisual::LeftLineStartPoint)
        .Field("RightLineStartPoint", &BallThrowVisual::RightLineStartPoint)
        .Field("ThrowLine", &BallThrowVisual::ThrowLine);
}

}  // namespace game
