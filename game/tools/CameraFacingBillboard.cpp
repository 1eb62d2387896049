/*
 * Copies the main camera's orientation onto the object in Awake and again in each LateUpdate; with
 * no camera it leaves the object as it is.
 */
#include "game/tools/CameraFacingBillboard.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void CameraFacingBillboard::Awake() {
    m_Camera = engine::Camera::Main();
    FaceCamera();  // already right on the first picture
}

void CameraFacingBillboard::LateUpdate() { FaceCamera(); }

void CameraFacingBillboard::FaceCamera() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    const engine::Quaternion view = camera->GetTransform().Rotation();
    engine::Transform& transform = GetTransform();
    // The point looked at is one unit ahead along the camera's view, not the camera itself, so
    // objects near the screen's edge stay parallel to the picture too.
    transform.LookAt(transform.Position() + view * engine::Vector3::Forward(), view * engine::Vector3::Up());
}

void CameraFacingBillboard::Register(engine::TypeRegistry& types) {
    types.Component<CameraFacingBillboard>("CameraFacingBillboard").Field("m_Camera", &CameraFacingBillboard::m_Camera);
}

}  // namespace game
