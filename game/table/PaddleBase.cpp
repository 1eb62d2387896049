/*
 * Settles the flipper's body before the derived class's OnStart runs, and watches that body for
 * its first change of pose. The watch is one-shot: ShowWhenMoved stores a pose, and Update
 * compares against it each frame until it differs.
 */
#include "game/table/PaddleBase.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/FpsOverlay.h"
#include "game/core/Tags.h"

namespace game {

void PaddleBase::Start() {
    if (!Rb) Rb = GetComponent<engine::Rigidbody>();
    OnStart();
}

void PaddleBase::ShowWhenMoved() {
    if (!Rb) return;
    // Calling this again during a watch restarts it from the body's present pose.
    _watchingMove = true;
    _watchedPosition = Rb->Position();
    _watchedRotation = Rb->Rotation();
}

// After the frame's physics steps, so a move in any of them is seen before the frame is drawn.
void PaddleBase::Update() {
    if (!_watchingMove || !Rb) return;
    if (Rb->Position() == _watchedPosition && Rb->Rotation() == _watchedRotation) return;
    // Disarmed before the overlay is looked up, so the watch ends even when there is no overlay.
    _watchingMove = false;
    if (engine::FpsOverlay* overlay = engine::FpsOverlay::Find()) overlay->MarkActionVisible();
}

void PaddleBase::OnCollisionExit(const engine::Collision& collision) {
    if (collision.GetSceneObject().CompareTag(Tags::BALL)) _particleTimer.Check();
}

void PaddleBase::Register(engine::TypeRegistry& types) {
    types.Component<PaddleBase>("PaddleBase")
        .Field("Rb", &PaddleBase::Rb)
        .Field("IsLeftPaddle", &PaddleBase::IsLeftPaddle)
        .Method("SetInput", &PaddleBase::SetInput);
}

}  // namespace game
