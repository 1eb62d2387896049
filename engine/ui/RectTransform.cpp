/*
 * Resolves anchored layout into rectangles by recursion up the object tree: PlacementOf climbs to
 * the nearest canvas, or to the root, and on the way back PlaceIn fits each RectTransform into its
 * parent's rectangle. Nothing is cached, so a query walks the chain again and sees the current
 * anchors and scales. A placement keeps its rectangle unscaled and carries the accumulated scale
 * and offset beside it, which ToCanvas applies.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <initializer_list>

namespace engine {

void RectTransform::Register(TypeRegistry& types) {
    types.Component<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta);
}

engine::Rect RectTransform::Placement::ToCanvas(const engine::Rect& local) const {
    // A negative scale swaps the corners: 0 to 10 at scale -1 maps to 0 and -10. Sorting them
    // keeps width and height positive, which Rect::Contains needs.
    Vector2 a = ToCanvas(local.Min()), b = ToCanvas(local.Max());
    return engine::Rect::FromMinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    Vector2 parentMin = parent.rect.Min(), parentSize = parent.rect.Size();
    Vector2 anchorMin = parentMin + Vector2::Scale(AnchorMin, parentSize);
    Vector2 anchorMax = parentMin + Vector2::Scale(AnchorMax, parentSize);
    Vector2 size = anchorMax - anchorMin + SizeDelta;
    // With a parent 1080 wide, anchors 0 and 1, pivot 0.5 and SizeDelta -100, the size is 980, the
    // pivot lands at 540 and the rectangle runs from 50 to 1030.
    Vector2 pivotPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, Pivot) + AnchoredPosition;

    Placement placement;
    placement.rect = engine::Rect::FromMinMax(pivotPoint - Vector2::Scale(Pivot, size), pivotPoint + Vector2::Scale(Vector2::One() - Pivot, size));
    // Scaling around the pivot: canvas = parent(pivot + s * (p - pivot)).
    Vector3 localScale = GetTransform().LocalScale();
    Vector2 scale{localScale.x, localScale.y};
    placement.scale = Vector2::Scale(parent.scale, scale);
    // Keeps the pivot fixed: at pivot 540, scale 2 and an unscaled parent the offset is -540, and
    // -540 + 2 * 540 is 540 again.
    placement.offset = parent.offset + Vector2::Scale(parent.scale, pivotPoint - Vector2::Scale(scale, pivotPoint));
    return placement;
}

RectTransform::Placement RectTransform::PlacementOf(const SceneObject& object) {
    // A canvas ends the climb, so a RectTransform on the canvas object itself is not applied.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootPlacement();
    Placement parent;
    if (const SceneObject* above = object.ParentObject()) {
        parent = PlacementOf(*above);
    } else {
        float scale = Canvas::ScaleFor(Screen::Width(), Screen::Height());
        parent.rect = {0, 0, static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
    }
    if (const RectTransform* own = object.GetComponent<RectTransform>()) return own->PlaceIn(parent);
    return parent;
}

RectTransform::Placement RectTransform::GetPlacement() const { return PlacementOf(GetSceneObject()); }

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

engine::Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    engine::Rect rect = Rect();
    if (!canvas || canvas->IsScreenSpace()) {
        float scale = canvas ? canvas->ScaleFactor() : Canvas::ScaleFor(Screen::Width(), Screen::Height());
        return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    }
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    const Transform& plane = canvas->GetTransform();
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    // Perspective or a turned plane can make any corner the outermost, so all four are projected.
    for (Vector2 corner : {rect.Min(), Vector2{rect.x + rect.width, rect.y}, rect.Max(), Vector2{rect.x, rect.y + rect.height}}) {
        Vector3 screen = camera->WorldToScreenPoint(plane.TransformPoint({corner.x, corner.y, 0}));
        min = Vector2::Min(min, {screen.x, screen.y});
        max = Vector2::Max(max, {screen.x, screen.y});
    }
    return engine::Rect::FromMinMax(min, max);
}

}  // namespace engine
