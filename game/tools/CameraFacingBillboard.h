#pragma once
// Keeps an object turned the way the camera looks (health bars, speech bubbles): after every
// per-frame update its forward axis runs along the camera's view and its up along the camera's
// up, so flat pictures on it always face the player. The camera is the scene's main camera,
// taken once on creation.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

namespace game {

class CameraFacingBillboard : public engine::Component {
public:
    engine::Ref<engine::Camera> m_Camera;

    void Awake() override;
    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void FaceCamera();
};

}  // namespace game
