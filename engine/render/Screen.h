#pragma once
// The size of the picture in pixels: the window's drawable size, or 540 x 960 when there is no
// window (headless runs still aim the camera and hit-test the interface against it).
namespace engine {

class Screen {
public:
    static constexpr int HeadlessWidth = 540;
    static constexpr int HeadlessHeight = 960;

    static int Width();
    static int Height();
};

}  // namespace engine
