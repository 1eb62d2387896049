/*
 * Icons are rasterised from point tests: each pixel takes sixteen samples, the share that falls
 * inside the shape becomes its alpha, and the ball also gets a grey shade. Shapes are described in
 * a square from -1 to 1 with y up, so they look the same at every resolution. Awake draws once and
 * lends the texture to the Image, while the component keeps ownership.
 */
#include "game/level/HudIcon.h"

#include "engine/math/Vector2.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace game {

using engine::Vector2;

namespace {

constexpr int SAMPLES = 4;  // per side of a pixel

bool InCircle(Vector2 p, Vector2 centre, float radius) { return (p - centre).SqrMagnitude() <= radius * radius; }

bool InBox(Vector2 p, float left, float right, float bottom, float top) {
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

/// Even-odd rule over the polygon's edges.
template <size_t N>
bool InPolygon(Vector2 p, const std::array<Vector2, N>& corners) {
    bool inside = false;
    // j trails i by one and starts at the last corner, which makes the first edge the one that
    // closes the polygon.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        // An edge counts only when its ends lie on different sides of the sample's height. That
        // skips horizontal edges, so the division never meets zero, and counts a corner shared by
        // two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::array<Vector2, 10> StarCorners() {
    std::array<Vector2, 10> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        // Even corners are tips and odd ones notches, 36 degrees apart from straight up. Lowering
        // by 0.08 centres the star: its top tip lands at 0.98 - 0.08 = 0.90, its lowest tips near
        // -0.87.
        const float radius = i % 2 == 0 ? 0.98f : 0.42f;
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        corners[i] = {radius * std::cos(angle), radius * std::sin(angle) - 0.08f};
    }
    return corners;
}

bool InSkull(Vector2 p) {
    const bool bone = InCircle(p, {0, 0.18f}, 0.72f) || InBox(p, -0.42f, 0.42f, -0.8f, -0.1f);
    if (!bone) return false;
    const bool eye = InCircle(p, {-0.3f, 0.08f}, 0.2f) || InCircle(p, {0.3f, 0.08f}, 0.2f);
    const bool nose = InPolygon(p, std::array<Vector2, 3>{Vector2{0, -0.12f}, Vector2{-0.1f, -0.32f}, Vector2{0.1f, -0.32f}});
    // Two slits 0.08 wide, centred at x = -0.15 and 0.15, split the bottom of the jaw into three
    // teeth.
    const bool gap = p.y < -0.52f && (std::abs(p.x + 0.15f) < 0.04f || std::abs(p.x - 0.15f) < 0.04f);
    return !eye && !nose && !gap;
}

}  // namespace

std::unique_ptr<engine::Texture2D> HudIcon::Draw(HudIconShape shape, int resolution) {
    // The floor keeps a zero or negative Resolution from asking for an empty texture.
    const int side = std::max(resolution, 4);
    auto texture = std::make_unique<engine::Texture2D>(side, side, engine::Color::Clear());
    const std::array<Vector2, 10> star = StarCorners();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // The square [-1, 1] across the texture, y up.
                    const Vector2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SAMPLES) / side * 2 - 1,
                                    (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SAMPLES) / side * 2 - 1};
                    const bool inside = shape == HudIconShape::Ball   ? InCircle(p, {0, 0}, 0.92f)
                                        : shape == HudIconShape::Star ? InPolygon(p, star)
                                                                      : InSkull(p);
                    covered += inside ? 1 : 0;
                }
            if (covered == 0) continue;
            float shade = 1;
            if (shape == HudIconShape::Ball) {
                // Lit from the top left, a bright spot and a darker rim.
                const Vector2 p{(static_cast<float>(x) + 0.5f) / side * 2 - 1, (static_cast<float>(y) + 0.5f) / side * 2 - 1};
                const float fromLight = (p - Vector2{-0.35f, 0.35f}).Magnitude();
                // At the ball's centre the distance is about 0.49, giving a shade of 0.85; at the
                // far lower right rim it is about 1.41, giving 0.48. Within 0.125 of the light the
                // clamp holds full white.
                shade = std::clamp(1.05f - 0.4f * fromLight, 0.45f, 1.0f);
            }
            // Eight of sixteen samples inside give alpha 0.5; the colour itself is not darkened at
            // the edge.
            const float alpha = static_cast<float>(covered) / (SAMPLES * SAMPLES);
            texture->SetPixel(x, y, {shade, shade, shade, alpha});
        }
    texture->Apply();
    return texture;
}

void HudIcon::Awake() {
    _texture = Draw(Shape, Resolution);
    _texture->SetName("HudIcon");
    // The Image gets a bare pointer, so the texture has to stay in _texture for as long as the
    // Image draws it.
    if (auto* image = GetComponent<engine::Image>()) image->Sprite = _texture.get();
}

void HudIcon::Register(engine::TypeRegistry& types) {
    types.Enum<HudIconShape>("HudIconShape",
                             {{"Ball", HudIconShape::Ball}, {"Star", HudIconShape::Star}, {"Skull", HudIconShape::Skull}});
    types.Component<HudIcon>("HudIcon").Field("Shape", &HudIcon::Shape).Field("Resolution", &HudIcon::Resolution);
}

}  // namespace game
