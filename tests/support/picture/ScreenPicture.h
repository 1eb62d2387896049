#pragma once
// What the screen-level picture tests measure on a screenshot: the pixels of a rectangle that
// pass a colour test, and where a label's text lies on screen (rectangles in screen pixels from
// the bottom-left, as the interface places them).
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <functional>

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

namespace testing_support {

using ColorTest = std::function<bool(const engine::Color&)>;

/// The widget's rectangle on screen.
engine::Rect ScreenRect(engine::SceneObject& widget);
/// The pixels of `rect` (clipped to the picture) that pass `test`.
int CountPixels(const engine::Texture2D& picture, const engine::Rect& rect, const ColorTest& test);
/// Where a label's text lies on screen: its unwrapped size placed in its rectangle by its alignment.
engine::Rect TextInk(engine::SceneObject& label);

}  // namespace testing_support
