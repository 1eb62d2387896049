#pragma once
// Draws the enabled line renderers (bands facing the camera, their texture running along the
// line), trails (soft bands facing the camera, narrowing and fading towards the tail) and
// particle effects (soft dots or rings, facing the camera or lying flat, stretched into streaks
// along their flight when asked), after the transparent objects. It walks the engine's index of
// enabled components, never the scenes.
namespace engine {

class Camera;
struct Matrix4x4;
class Renderer;

void DrawEffects(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection);

}  // namespace engine
