#pragma once
// Something an interface object draws inside its rectangle (an image, a text). A raycast target
// takes the pointer where it is drawn; the topmost one under the pointer wins.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TypeRegistry;
class UIDrawList;

class Graphic : public Component {
public:
    bool RaycastTarget = true;

    static void Register(TypeRegistry& types);

    /// A colour multiplier set at run time (a button's pressed tint); not part of the scene.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    /// Adds the quads that draw this graphic inside `placement`, with its alpha multiplied by
    /// `alpha` (the panels above it). `pixelsPerUnit` is how many screen pixels one canvas unit
    /// covers, the resolution text is rasterised at.
    virtual void Populate(UIDrawList& list, const RectTransform::Placement& placement, float alpha, float pixelsPerUnit) = 0;

protected:
    Color _tint = Color::White();
};

}  // namespace engine
