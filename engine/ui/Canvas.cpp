/*
 * Works out how many screen pixels a canvas unit covers and, from that, the rectangle the canvas's
 * children are laid out in. ScaleFactor feeds CanvasRect, which feeds RootPlacement; nothing is
 * cached, so each call uses the screen size of that moment. Enabling and disabling add the canvas
 * to the UISystem and take it out.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Register(TypeRegistry& types) {
    types.Enum<CanvasRenderMode>("CanvasRenderMode",
                                 {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}});
    types.Component<Canvas>("Canvas")
        .Field("RenderMode", &Canvas::RenderMode)
        .Field("SortingOrder", &Canvas::SortingOrder)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
}

float Canvas::ScaleFor(int width, int height, float match) {
    // Blending the logarithms keeps the blend fair: doubling the width and halving the height
    // at match 0.5 leaves the scale unchanged.
    float widthLog = std::log2(static_cast<float>(std::max(width, 1)) / ReferenceWidth);
    // A size of 0 counts as 1: the logarithm of 0 is minus infinity, and CanvasRect would divide
    // by a scale of 0.
    float heightLog = std::log2(static_cast<float>(std::max(height, 1)) / ReferenceHeight);
    float t = std::clamp(match, 0.0f, 1.0f);
    // A 2160 x 1920 picture at match 0.5 has logarithms 1 and 0, blended to 0.5, so the scale is
    // about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * t);
}

float Canvas::ScaleFactor() const {
    return IsScreenSpace() ? ScaleFor(Screen::Width(), Screen::Height(), MatchWidthOrHeight) : 1.0f;
}

Rect Canvas::CanvasRect() const {
    if (IsScreenSpace()) {
        float scale = ScaleFactor();
        return {0, 0, static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
    }
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return {};
    Vector2 size = own->SizeDelta;
    // The pivot sits at the origin: size (200, 100) with pivot (0.5, 0.5) starts at (-100, -50).
    Vector2 min = -Vector2::Scale(own->Pivot, size);
    return {min.x, min.y, size.x, size.y};
}

RectTransform::Placement Canvas::RootPlacement() const {
    RectTransform::Placement placement;
    placement.rect = CanvasRect();
    return placement;
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Find()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->RemoveCanvas(*this);
}

}  // namespace engine
