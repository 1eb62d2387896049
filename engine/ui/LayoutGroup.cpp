/*
 * Writes anchors, pivot, size and position into the children's RectTransforms at each LateUpdate,
 * overwriting whatever else set them. Arrange can also be called directly when the places are
 * needed sooner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LayoutGroup::Register(TypeRegistry& types) {
    types.Enum<LayoutDirection>("LayoutDirection", {{"Vertical", LayoutDirection::Vertical},
                                                    {"Horizontal", LayoutDirection::Horizontal},
                                                    {"Grid", LayoutDirection::Grid}});
    types.Component<LayoutGroup>("LayoutGroup")
        .Field("Direction", &LayoutGroup::Direction)
        .Field("CellSize", &LayoutGroup::CellSize)
        .Field("Spacing", &LayoutGroup::Spacing)
        .Field("Padding", &LayoutGroup::Padding)
        .Field("Columns", &LayoutGroup::Columns);
}

void LayoutGroup::LateUpdate() { Arrange(); }

void LayoutGroup::Arrange() {
    // A row is a grid with more columns than it will ever fill, so its row index stays 0. The
    // lower bound of 1 keeps the division below from dividing by zero.
    int columns = Direction == LayoutDirection::Vertical ? 1 : Direction == LayoutDirection::Horizontal ? 1 << 30 : std::max(1, Columns);
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->GetSceneObject();
        RectTransform* rect = object.GetComponent<RectTransform>();
        // Skipped children do not advance the index, so they leave no gap.
        if (!rect || !object.ActiveSelf()) continue;
        int column = index % columns, row = index / columns;
        // Anchored to the top-left corner, pivot at the cell's centre.
        rect->AnchorMin = rect->AnchorMax = {0, 1};
        rect->Pivot = {0.5f, 0.5f};
        rect->SizeDelta = CellSize;
        // With the default sizes, the second child of a column gets x = 300 and y = -(60 + 140) =
        // -200; y is negative because it runs down from the top edge.
        rect->AnchoredPosition = {Padding.x + CellSize.x * 0.5f + static_cast<float>(column) * (CellSize.x + Spacing.x),
                                  -(Padding.y + CellSize.y * 0.5f + static_cast<float>(row) * (CellSize.y + Spacing.y))};
        ++index;
    }
}

}  // namespace engine
