#pragma once
// Draws the scene's line renderers (bands facing the camera, their texture running along the
// line) and particle effects (quads facing the camera), after the transparent objects.
namespace engine {

class Camera;
struct Matrix4x4;
class Renderer;

void DrawEffects(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection);

}  // namespace engine
