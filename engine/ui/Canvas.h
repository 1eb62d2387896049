#pragma once
// The root of an interface tree. A screen-space canvas covers the picture and is laid out in
// reference pixels of a 1080 x 1920 portrait screen, scaled to the real screen by
//   scale = (W / 1080)^(1 - m) * (H / 1920)^m, m = MatchWidthOrHeight (0.5: the geometric mean),
// so a 540 x 960 picture has scale 0.5 and a canvas of exactly 1080 x 1920 units, and other
// aspect ratios get a canvas a little wider or taller than the reference. A world-space canvas
// is a rectangle in the scene (its RectTransform's SizeDelta and Pivot, in the canvas object's
// local units, so the object's scale sets its size in the world), drawn with the main camera;
// world-space canvases are for display only and do not take the pointer. Canvases are drawn by
// SortingOrder (lower first, equal orders in the order they were enabled); a Canvas below
// another canvas starts a tree of its own.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TypeRegistry;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpace;
    int SortingOrder = 0;
    float MatchWidthOrHeight = 0.5f;

    static void Register(TypeRegistry& types);

    /// Screen pixels per reference pixel for a picture of width x height.
    static float ScaleFor(int width, int height, float match = 0.5f);
    /// Screen pixels per canvas unit now (1 for world-space canvases).
    float ScaleFactor() const;
    bool IsScreenSpace() const { return RenderMode == CanvasRenderMode::ScreenSpace; }

    /// The canvas's own rectangle, in canvas units.
    Rect CanvasRect() const;
    /// The placement its direct children are laid out in.
    RectTransform::Placement RootPlacement() const;
    /// A screen point in pixels as a point of this (screen-space) canvas.
    Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const { return screenPoint / ScaleFactor(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
