#include "engine/render/FrameRect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameRect, ThePictureKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int width, height;
        FrameRect frame;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the game's own shape fills the window
        {1080, 1920, {0, 0, 1080, 1920}},
        {443, 960, {0, 86, 443, 788}},      // narrower: bars above and below
        {540, 600, {101, 0, 338, 600}},     // wider: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},  // landscape
        {0, 0, {0, 0, 1, 1}},               // a minimised window still has a picture to draw into
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FrameRect frame = FrameRect::Fit(c.width, c.height);
        EXPECT_EQ(frame.x, c.frame.x);
        EXPECT_EQ(frame.y, c.frame.y);
        EXPECT_EQ(frame.width, c.frame.width);
        EXPECT_EQ(frame.height, c.frame.height);
    }
}

}  // namespace
}  // namespace engine
