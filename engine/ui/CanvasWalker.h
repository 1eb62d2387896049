#pragma once
// Walks a canvas's tree in drawing order (an object before its children, children in sibling
// order) and hands every enabled graphic on an active object to a visitor, with its placement,
// the product of the panel alphas above it and whether those panels let the pointer hit it.
// Drawing and hit testing share it, so what is hit is what is drawn. A child with a Canvas of
// its own is left to that canvas.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

class CanvasWalker {
public:
    /// visit(Graphic&, const RectTransform::Placement&, float alpha, bool blocksRaycasts)
    template <typename Visit> static void Walk(const Canvas& canvas, Visit&& visit) {
        WalkObject(canvas.GetSceneObject(), canvas.RootPlacement(), 1.0f, true, visit);
    }

private:
    template <typename Visit>
    static void WalkObject(const SceneObject& object, const RectTransform::Placement& placement, float alpha, bool blocksRaycasts,
                           Visit& visit) {
        for (const auto& component : object.Components())
            if (const auto* panel = dynamic_cast<const Panel*>(component.get()); panel && panel->Enabled()) {
                alpha *= std::clamp(panel->Alpha, 0.0f, 1.0f);
                blocksRaycasts = blocksRaycasts && panel->BlocksRaycasts;
            }
        for (const auto& component : object.Components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled() && !graphic->IsDestroyPending())
                visit(*graphic, placement, alpha, blocksRaycasts);
        for (const Transform* child : object.GetTransform().Children()) {
            const SceneObject& next = child->GetSceneObject();
            if (!next.ActiveSelf() || next.GetComponent<Canvas>()) continue;
            const RectTransform* rect = next.GetComponent<RectTransform>();
            WalkObject(next, rect ? rect->PlaceIn(placement) : placement, alpha, blocksRaycasts, visit);
        }
    }
};

}  // namespace engine
