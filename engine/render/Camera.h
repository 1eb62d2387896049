#pragma once
// A camera. Screen points are in pixels with (0, 0) at the bottom-left corner of the picture.
// The camera looks along its transform's forward (+Z); an orthographic camera shows
// OrthographicSize units above and below its centre and OrthographicSize * aspect to each side.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class Camera : public Component {
public:
    bool Orthographic = true;
    float OrthographicSize = 5;
    float FieldOfView = 60;  // vertical, degrees, for perspective cameras
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    Color BackgroundColor{0.19f, 0.3f, 0.47f, 1};

    static void Register(TypeRegistry& types);

    /// The first enabled camera tagged "MainCamera" in the running scenes, or nullptr; read
    /// from the engine's index of enabled components, so it costs no search.
    static Camera* Main();

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    Matrix4x4 ProjectionMatrix() const;
    /// World to the camera's view space (OpenGL convention: looking down -Z).
    Matrix4x4 WorldToCameraMatrix() const;

    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// z of the screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// z of the result is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
};

}  // namespace engine
