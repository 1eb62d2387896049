#pragma once
// The layout of an interface object inside its parent's rectangle, next to the object's
// Transform (whose hierarchy it follows). Anchors are fractions of the parent's rectangle; the
// pivot is a fraction of this rectangle; AnchoredPosition places the pivot relative to the
// anchors and SizeDelta adds to the size the anchors span. Units are canvas units: reference
// pixels of the 1080 x 1920 portrait canvas (world units of the canvas plane for world-space
// canvases). The Transform's local scale scales the rectangle (and its children) around the
// pivot; position and rotation of the Transform are not used by the interface.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class TypeRegistry;

class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};

    static void Register(TypeRegistry& types);

    /// Where an element lies: its rectangle in its own layout space, and the scale and offset
    /// that take layout space to canvas units (the product of the scales above it).
    struct Placement {
        engine::Rect rect;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};

        Vector2 ToCanvas(const Vector2& point) const { return offset + Vector2::Scale(scale, point); }
        engine::Rect ToCanvas(const engine::Rect& local) const;
        engine::Rect CanvasRect() const { return ToCanvas(rect); }
    };

    /// This element's placement inside a parent placed at `parent`.
    Placement PlaceIn(const Placement& parent) const;
    /// The placement from the parent chain up to the canvas.
    Placement GetPlacement() const;

    /// The rectangle in canvas units, (0, 0) at the bottom-left of a screen-space canvas (at the
    /// canvas object's origin for a world-space one), scaled by the Transforms' local scales.
    engine::Rect Rect() const { return GetPlacement().CanvasRect(); }
    /// The rectangle in screen pixels from the bottom-left (world-space canvases: the bounds of
    /// its corners as the main camera sees them).
    engine::Rect ScreenRect() const;

    /// The canvas this element is drawn on: the nearest Canvas at or above it, or nullptr.
    Canvas* GetCanvas() const;

    /// The placement of what lies inside `object`, which need not have a RectTransform of its
    /// own (then it spans its parent's rectangle).
    static Placement PlacementOf(const SceneObject& object);
};

}  // namespace engine
