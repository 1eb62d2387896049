#pragma once
// Advances the enabled particle effects and trails once a frame, in the Animate step, by the
// scaled frame time, and holds what every effect shares:
// - the effects' detail level (1 full, 0.5 reduced, 0 minimal): how many particles the effects
//   emit and how far the picture shakes. It only ever changes what is drawn, never the game.
// - the picture's shake: ShakePicture moves a camera for the picture alone. The offset is put on
//   after LateUpdate and taken off again when the next frame starts, so nothing the game does in
//   a frame (aiming a finger through the camera, the follow that moves it) ever sees it.
#include "engine/math/Vector3.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

class EffectsSystem : public EngineSystem {
public:
    /// 0..1 (clamped); 1 by default.
    void SetDetail(float detail);
    float Detail() const { return _detail; }

    /// The next picture shows `camera` moved by `offset` (world units). Ask again for every
    /// frame that shakes (from Update or LateUpdate).
    void ShakePicture(Transform& camera, const Vector3& offset);

    void PollInput() override;
    void Animate() override;
    void AfterLateUpdate() override;

private:
    float _detail = 1;
    Ref<Transform> _asked;   // the camera to shake after this frame's LateUpdate
    Vector3 _offset;
    Ref<Transform> _shaken;  // the camera shaken now
    Vector3 _restPosition;   // where it stood before
    Vector3 _shakenPosition;  // where the offset put it
};

}  // namespace engine
