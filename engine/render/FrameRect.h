#pragma once
// Where the game's picture sits in the window: the largest rectangle of the game's shape
// (portrait 9:16) that fits the drawable area, centred, with black bars on the two sides that
// are left over. Windows of any shape thus show the whole picture, never a cropped one.
namespace engine {

struct FrameRect {
    /// The shape every picture has: 9 wide for 16 high.
    static constexpr int AspectWidth = 9;
    static constexpr int AspectHeight = 16;

    /// Pixels from the drawable area's bottom-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    /// The frame inside a drawable area of `width` x `height` pixels (at least 1 x 1).
    static FrameRect Fit(int width, int height);
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

}  // namespace engine
