/*
 * Registers the image's fields and turns the image into at most one quad, whose colour combines
 * its own colour, the tint and the panels' alpha. A horizontal fill cuts rectangle and texture
 * coordinates by the same share.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace engine {

void Image::Register(TypeRegistry& types) {
    types.Enum<ImageFillMethod>("ImageFillMethod", {{"None", ImageFillMethod::None}, {"Horizontal", ImageFillMethod::Horizontal}});
    types.Enum<ImageFillOrigin>("ImageFillOrigin", {{"Left", ImageFillOrigin::Left}, {"Right", ImageFillOrigin::Right}});
    types.Component<Image>("Image")
        .Base<Graphic>()
        .Field("ImageColor", &Image::ImageColor)
        .Field("Sprite", &Image::Sprite)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillAmount", &Image::_fillAmount);
}

// A value read from a scene file is not clamped on the way in, so clamp on the way out too.
float Image::FillAmount() const { return std::clamp(_fillAmount, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UIDrawList& list, const RectTransform::Placement& placement, float alpha, float /*pixelsPerUnit*/) {
    Color color = ImageColor * _tint;
    color.a *= alpha;
    // A fully transparent image adds no quad.
    if (color.a <= 0) return;
    Rect local = placement.rect;
    Rect uv{0, 0, 1, 1};
    if (FillMethod == ImageFillMethod::Horizontal) {
        float fill = FillAmount();
        if (fill <= 0) return;
        float width = local.width * fill;
        // For a width of 200 and a fill of 0.25 from the right, the quad is 50 wide, starts 150
        // further along and samples from u = 0.75, so the texture is cut and not squeezed.
        if (FillOrigin == ImageFillOrigin::Right) {
            local.x += local.width - width;
            uv.x = 1 - fill;
        }
        local.width = width;
        uv.width = fill;
    }
    list.Add(placement.ToCanvas(local), uv, color, Sprite.Get());
}

}  // namespace engine
