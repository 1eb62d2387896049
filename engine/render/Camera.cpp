/*
 * Maps between world space and screen pixels for one camera. The view and projection matrices are
 * rebuilt on each call from the public fields, the transform and the current screen size, so a
 * changed field takes effect at once. Both directions use projection times view, and finding a
 * world point goes through the pixel's ray.
 */
#include "engine/render/Camera.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void Camera::Register(TypeRegistry& types) {
    types.Component<Camera>("Camera")
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("BackgroundColor", &Camera::BackgroundColor);
}

Camera* Camera::Main() {
    // An enabled camera without the tag is passed over, even when it is the only one.
    for (Camera* camera : EnabledComponents<Camera>())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        // With size 5 on a 9:16 picture the aspect is 0.5625, so the view reaches 5 up and 2.8125
        // sideways.
        float halfHeight = OrthographicSize, halfWidth = OrthographicSize * Aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, NearClipPlane, FarClipPlane);
    }
    return Matrix4x4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Unit scale replaces the transform's own, so scaling the camera's object does not resize the
    // picture.
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
    // The flip comes after the inverse: a point 10 ahead has z = 10 in camera space and must
    // become -10.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    // Normalised device coordinates of the point, then back through the inverse matrices.
    float x = 2.0f * screenPoint.x / static_cast<float>(PixelWidth()) - 1.0f;
    float y = 2.0f * screenPoint.y / static_cast<float>(PixelHeight()) - 1.0f;
    Matrix4x4 clipToWorld = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
    Vector3 nearPoint = clipToWorld.MultiplyPoint({x, y, -1});
    Vector3 farPoint = clipToWorld.MultiplyPoint({x, y, 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    Ray ray = ScreenPointToRay(screenPoint);
    // The ray starts on the near plane; move along it to the requested depth in front of the camera.
    Vector3 forward = GetTransform().Forward();
    float along = Vector3::Dot(ray.direction, forward);
    float depthOfOrigin = Vector3::Dot(ray.origin - GetTransform().Position(), forward);
    // Dividing by `along` turns depth into distance along a slanted ray: depth 10, origin at 0.3
    // and `along` 0.5 give 19.4.
    return ray.GetPoint((screenPoint.z - depthOfOrigin) / along);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 clip = (ProjectionMatrix() * WorldToCameraMatrix()).MultiplyPoint(worldPoint);
    // Measured from the transform rather than taken from clip z, to match ScreenToWorldPoint; it
    // is negative behind the camera.
    float depth = Vector3::Dot(worldPoint - GetTransform().Position(), GetTransform().Forward());
    return {(clip.x + 1.0f) * 0.5f * static_cast<float>(PixelWidth()), (clip.y + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), depth};
}

}  // namespace engine
