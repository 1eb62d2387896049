#pragma once
// Lays out the active children of its object in a column, a row or a grid of equal cells,
// starting at the top-left corner of its rectangle, in sibling order. Children added at run time
// (a menu's buttons) take their place at the next LateUpdate.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

enum class LayoutDirection { Vertical, Horizontal, Grid };

class LayoutGroup : public Component {
public:
    LayoutDirection Direction = LayoutDirection::Vertical;
    /// The size each child is given, in canvas units.
    Vector2 CellSize{600, 120};
    /// Gaps between cells, across (x) and down (y).
    Vector2 Spacing{20, 20};
    /// Space kept free along the rectangle's top and left edges.
    Vector2 Padding{0, 0};
    /// Cells per row of a grid.
    int Columns = 2;

    void LateUpdate() override;
    /// Places the children now.
    void Arrange();

    static void Register(TypeRegistry& types);
};

}  // namespace engine
