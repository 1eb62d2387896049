// The --fps overlay's figures: physics steps per frame, and the latency of a timed action from
// its press's input event to the present of the first frame that shows its effect.
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/FpsOverlay.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class FpsOverlayWorld : public ::testing::Test {
protected:
    // A frame and its present (headless, the engine draws nothing: the test presents).
    void PresentedFrame() {
        world.Frame();
        overlay->Presented(engine::Time::FrameCount());
    }
    const std::string& Latency() const { return overlay->Lines()[2]; }

    testing_support::TestWorld world{{.registerGame = false}};
    FpsOverlay* overlay = world.Engine().AddSystem(std::make_unique<FpsOverlay>(world.Engine()));
};

TEST_F(FpsOverlayWorld, CountsThePhysicsStepsOfTheLastFrame) {
    world.Frame(3);
    ASSERT_EQ(overlay->Lines().size(), 3u);
    // 1/60 s frames at a 1/500 s step: 8 or 9 steps a frame.
    EXPECT_TRUE(overlay->Lines()[1] == "physics steps 8" || overlay->Lines()[1] == "physics steps 9") << overlay->Lines()[1];
    EXPECT_EQ(Latency(), "press to screen: -");
}

TEST_F(FpsOverlayWorld, TimesAnActionFromItsPressToThePresentOfTheFrameThatShowsIt) {
    const auto pressed = FpsOverlay::Clock::now() - std::chrono::milliseconds(40);
    overlay->NoteTimedAction(pressed);
    PresentedFrame();
    PresentedFrame();
    EXPECT_EQ(Latency(), "press to screen: -") << "not shown yet";

    overlay->MarkActionVisible();
    // An unpaced window shows each frame during the next: the present of a frame drawn before
    // the effect is not the end.
    overlay->Presented(Time::FrameCount() - 1);
    world.Frame();
    EXPECT_EQ(Latency(), "press to screen: -") << "an earlier frame was shown";
    PresentedFrame();  // this frame's present ends the timing; the next frame's figures show it
    world.Frame();
    ASSERT_EQ(Latency().rfind("press to screen ", 0), 0u) << Latency();
    const double ms = std::stod(Latency().substr(std::string("press to screen ").size()));
    EXPECT_GE(ms, 40.0);  // from the input event's own moment, not from when the game heard it
    EXPECT_EQ(Latency().substr(Latency().size() - 3), " ms");

    // Shown again without a new press: nothing is timed, the figure stays.
    const std::string shown = Latency();
    overlay->MarkActionVisible();
    PresentedFrame();
    world.Frame();
    EXPECT_EQ(Latency(), shown);
}

}  // namespace
