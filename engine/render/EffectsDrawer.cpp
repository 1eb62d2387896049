#include "engine/render/EffectsDrawer.h"

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void DrawLine(Renderer& renderer, const LineRenderer& line, const Vector3& viewDirection) {
    int count = line.PositionCount();
    if (count < 2) return;
    const Material& material = line.material;
    Color color = material.color;
    if (!material.transparent) color.a = 1;
    // Texture coordinates: u runs along the line, one texture repeat per unit of length.
    float length = 0;
    for (int i = 0; i + 1 < count; ++i) {
        Vector3 a = line.WorldPosition(i), b = line.WorldPosition(i + 1);
        float segment = Vector3::Distance(a, b);
        if (segment < 1e-6f) continue;
        float t0 = static_cast<float>(i) / static_cast<float>(count - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
        float w0 = (line.StartWidth + (line.EndWidth - line.StartWidth) * t0) * 0.5f;
        float w1 = (line.StartWidth + (line.EndWidth - line.StartWidth) * t1) * 0.5f;
        Vector3 side = Vector3::Cross(b - a, viewDirection).Normalized();
        float u0 = length * material.textureScale.x + material.textureOffset.x;
        float u1 = (length + segment) * material.textureScale.x + material.textureOffset.x;
        float v0 = material.textureOffset.y, v1 = material.textureScale.y + material.textureOffset.y;
        renderer.AddQuad({a - side * w0, b - side * w1, b + side * w1, a + side * w0}, {Vector2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                         color, material.texture.Get());
        length += segment;
    }
}

// Particles are soft round dots: white, their alpha falling from the centre to the rim.
const Texture2D& SoftDot() {
    static const Texture2D dot = [] {
        const int size = 32;
        Texture2D texture(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
                float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                texture.SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, fall * 1.8f)));
            }
        texture.Apply();
        return texture;
    }();
    return dot;
}

void DrawParticles(Renderer& renderer, const ParticleEffect& effect, const Vector3& right, const Vector3& up) {
    for (const Particle& particle : effect.Particles()) {
        Vector3 centre = effect.WorldPosition(particle);
        Vector3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
        renderer.AddQuad({centre - r - u, centre + r - u, centre + r + u, centre - r + u}, {Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                         particle.color, &SoftDot());
    }
}

}  // namespace

void DrawEffects(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection) {
    const Transform& eye = camera.GetTransform();
    renderer.BeginBatch(viewProjection, true);
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>())
        if (line->Enabled()) DrawLine(renderer, *line, eye.Forward());
    for (ParticleEffect* effect : FindObjectsOfType<ParticleEffect>())
        if (effect->Enabled()) DrawParticles(renderer, *effect, eye.Right(), eye.Up());
    renderer.EndBatch();
}

}  // namespace engine
