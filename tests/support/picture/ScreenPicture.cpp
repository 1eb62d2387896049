/*
 * Turns interface rectangles into pixel measurements on a screenshot, by counting matching pixels
 * or working out where a label's text sits.
 */
#include "tests/support/picture/ScreenPicture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace testing_support {

engine::Rect ScreenRect(engine::SceneObject& widget) { return widget.GetComponent<engine::RectTransform>()->ScreenRect(); }

int CountPixels(const engine::Texture2D& picture, const engine::Rect& rect, const ColorTest& test) {
    int count = 0;
    // Edges are cut down to whole pixels and the upper one is excluded: y 10.6 with height 5
    // covers rows 10 to 14. A rectangle wholly outside the picture counts 0.
    const int top = std::min(picture.Height(), static_cast<int>(rect.y + rect.height));
    const int right = std::min(picture.Width(), static_cast<int>(rect.x + rect.width));
    for (int y = std::max(0, static_cast<int>(rect.y)); y < top; ++y)
        for (int x = std::max(0, static_cast<int>(rect.x)); x < right; ++x)
            if (test(picture.GetPixel(x, y))) ++count;
    return count;
}

engine::Rect TextInk(engine::SceneObject& label) {
    auto& text = *label.GetComponent<engine::Text>();
    const engine::Rect box = ScreenRect(label);
    const float scale = label.GetComponent<engine::RectTransform>()->GetCanvas()->ScaleFactor();
    const engine::Vector2 size = text.PreferredSize() * scale;
    // Alignment values are read as a grid of three columns, row by row from the top left: 5 gives
    // column 2, row 1, which is right and middle.
    const int column = static_cast<int>(text.Alignment) % 3, row = static_cast<int>(text.Alignment) / 3;
    const float x = box.x + (box.width - size.x) * static_cast<float>(column) / 2;
    // Since y grows upwards, row 0 takes all the spare height: text 10 high in a box of 40 starts
    // 30 up for the top row, 15 for the middle and 0 for the bottom.
    const float y = box.y + (box.height - size.y) * static_cast<float>(2 - row) / 2;
    return {x, y, size.x, size.y};
}

}  // namespace testing_support
