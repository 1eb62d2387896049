#include "engine/render/EffectsDrawer.h"

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const std::array<Vector2, 4> WholeTexture{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The middle column of the soft dot: full along a band's length, soft across it.
const std::array<Vector2, 4> SoftAcross{Vector2{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}};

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

// White pictures tinted by each particle's colour, their alpha falling off softly. `shape`
// gives the alpha at a distance from the centre (0 centre, 1 rim).
template <typename Shape> Texture2D MakeSoftTexture(Shape shape) {
    const int size = 64;
    Texture2D texture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            texture.SetPixel(x, y, Color(1, 1, 1, std::clamp(shape(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f)));
        }
    texture.Apply();
    return texture;
}

const Texture2D& SoftDot() {
    static const Texture2D dot = MakeSoftTexture([](float r) { return std::min(1.0f, (1 - r) * 1.8f); });
    return dot;
}

// A band round 0.8 of the radius, fading inwards and outwards: a shock wave seen from above.
const Texture2D& SoftRing() {
    static const Texture2D ring = MakeSoftTexture([](float r) { return 1 - std::abs(r - 0.8f) / (r < 0.8f ? 0.45f : 0.2f); });
    return ring;
}

void DrawParticles(Renderer& renderer, const ParticleEffect& effect, const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    Vector3 right = effect.Flat ? Vector3::Right() : eye.Right(), up = effect.Flat ? Vector3::Forward() : eye.Up();
    const Texture2D* texture = effect.Look == ParticleLook::Ring ? &SoftRing() : &SoftDot();
    Vector3 view = eye.Forward();
    for (const Particle& particle : effect.Particles()) {
        Vector3 centre = effect.WorldPosition(particle);
        float half = particle.size * 0.5f;
        Vector3 r = right * half, u = up * half;
        if (effect.Stretch > 0) {
            // A streak along the velocity as the camera sees it, as long as the flight of Stretch seconds.
            Vector3 velocity = effect.WorldVelocity(particle);
            Vector3 across = velocity - view * Vector3::Dot(velocity, view);
            float speed = across.Magnitude();
            if (speed > 1e-4f) {
                Vector3 along = across / speed;
                r = Vector3::Cross(view, along).Normalized() * half;
                u = along * (half + speed * effect.Stretch * 0.5f);
            }
        }
        renderer.AddQuad({centre - r - u, centre + r - u, centre + r + u, centre - r + u}, WholeTexture, particle.color, texture);
    }
}

// Side of a trail's band at a point: across the mean of the segments meeting there, so that
// neighbouring segments share their edge and the band bends without gaps or overlaps.
Vector3 BandSide(const Vector3& before, const Vector3& at, const Vector3& after, const Vector3& view) {
    Vector3 along = (at - before).Normalized() + (after - at).Normalized();
    if (along.SqrMagnitude() < 1e-8f) along = after - before;
    return Vector3::Cross(along, view).Normalized();
}

void DrawTrail(Renderer& renderer, const TrailRenderer& trail, const Vector3& view) {
    int count = trail.PointCount();
    if (count == 0 || trail.Opacity() <= 0) return;
    // From the object (point -1) back through its points, newest to oldest.
    auto pointAt = [&](int i) { return i < 0 ? trail.GetTransform().Position() : trail.GetPoint(count - 1 - i).position; };
    auto ageAt = [&](int i) { return i < 0 ? 0.0f : trail.AgeShare(trail.GetPoint(count - 1 - i)); };
    auto width = [&](float age) { return Mathf::Lerp(trail.StartWidth, trail.EndWidth, age) * 0.5f; };
    Vector3 a = pointAt(-1);
    float ageA = 0;
    Vector3 sideA;
    bool haveSide = false;
    for (int i = 0; i < count; ++i) {
        Vector3 b = pointAt(i);
        if ((b - a).SqrMagnitude() < 1e-8f) continue;
        if (!haveSide) sideA = Vector3::Cross(b - a, view).Normalized();
        haveSide = true;
        Vector3 next = i + 1 < count ? pointAt(i + 1) : b + (b - a);
        Vector3 sideB = (next - b).SqrMagnitude() < 1e-8f ? Vector3::Cross(b - a, view).Normalized() : BandSide(a, b, next, view);
        float ageB = ageAt(i);
        float wa = width(ageA), wb = width(ageB);
        Color color = Color::Lerp(trail.StartColor, trail.EndColor, (ageA + ageB) * 0.5f);
        color.a *= trail.Opacity();
        renderer.AddQuad({a - sideA * wa, b - sideB * wb, b + sideB * wb, a + sideA * wa}, SoftAcross, color, &SoftDot());
        a = b;
        ageA = ageB;
        sideA = sideB;
    }
}

}  // namespace

void DrawEffects(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection) {
    Vector3 view = camera.GetTransform().Forward();
    renderer.BeginBatch(viewProjection, true);
    for (LineRenderer* line : EnabledComponents<LineRenderer>()) DrawLine(renderer, *line, view);
    for (TrailRenderer* trail : EnabledComponents<TrailRenderer>()) DrawTrail(renderer, *trail, view);
    for (ParticleEffect* effect : EnabledComponents<ParticleEffect>()) DrawParticles(renderer, *effect, camera);
    renderer.EndBatch();
}

}  // namespace engine
