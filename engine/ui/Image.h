#pragma once
// A rectangle of colour, or of a texture tinted by the colour. With a horizontal fill only
// FillAmount (0..1) of its width is drawn, from the left or from the right, the texture cut
// with it (a health bar).
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

enum class ImageFillMethod { None, Horizontal };
enum class ImageFillOrigin { Left, Right };

class Image : public Graphic {
public:
    Color ImageColor = Color::White();
    Ref<Texture2D> Sprite;  // null: a plain colour
    ImageFillMethod FillMethod = ImageFillMethod::None;
    ImageFillOrigin FillOrigin = ImageFillOrigin::Left;

    static void Register(TypeRegistry& types);

    float FillAmount() const;
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UIDrawList& list, const RectTransform::Placement& placement, float alpha, float pixelsPerUnit) override;

private:
    float _fillAmount = 1;
};

}  // namespace engine
