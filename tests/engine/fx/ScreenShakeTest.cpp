/*
 * Checks the shake first as a plain object stepped by hand, then as the effects system applies it
 * to a camera. The shake tests sample the offset before each advance, so the first sample is the
 * jolt at time zero. The camera test steps a world and reads the position between frames, where
 * the shake is still applied.
 */
#include "engine/fx/ScreenShake.h"

#include "engine/fx/EffectsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

constexpr float Frame = 1 / 60.0f;

// Reads before advancing, in the same order as the loop in the first test, so that the two lists
// can be compared entry by entry.
std::vector<Vector2> Offsets(ScreenShake& shake, int frames) {
    std::vector<Vector2> offsets;
    for (int i = 0; i < frames; ++i) {
        offsets.push_back(shake.Offset());
        shake.Advance(Frame);
    }
    return offsets;
}

TEST(ScreenShake, ItJoltsAtOnceDiesAwayAndRepeatsExactly) {
    ScreenShake shake;
    EXPECT_FALSE(shake.IsShaking());
    shake.Start(0.8f, 0.5f);
    std::vector<Vector2> offsets;
    std::vector<float> reach;
    for (int i = 0; i < 40; ++i) {
        offsets.push_back(shake.Offset());
        reach.push_back(shake.Amplitude());
        shake.Advance(Frame);
    }
    EXPECT_GT(offsets[0].Magnitude(), 0.5f) << "the first frame already jolts";
    for (size_t i = 1; i < offsets.size(); ++i) {
        EXPECT_LE(reach[i], reach[i - 1]);
        // Each axis may reach the amplitude by itself, so the diagonal may reach the square root
        // of 2 times that; 1.4143 is that root rounded up.
        EXPECT_LE(offsets[i].Magnitude(), reach[i] * 1.4143f);
    }
    int swings = 0;
    // A negative product means that x changed sides between two frames. Twenty frames are a third
    // of a second, well within the shake's 0.5 s.
    for (size_t i = 1; i < 20; ++i) swings += offsets[i].x * offsets[i - 1].x < 0 ? 1 : 0;
    EXPECT_GE(swings, 5) << "it swings back and forth";
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), Vector2::Zero()) << "back to rest after its seconds";

    ScreenShake again;
    again.Start(0.8f, 0.5f);
    EXPECT_EQ(Offsets(again, 40), offsets) << "no random numbers: the same shake moves the same way";
}

TEST(ScreenShake, AWeakerShakeIsTakenInAndAStrongerOneRestarts) {
    ScreenShake shake;
    shake.Start(1, 1);
    Offsets(shake, 6);
    float reach = shake.Amplitude();
    shake.Start(0.2f, 3);
    // The weaker request changes nothing, although it asks for a longer time.
    EXPECT_FLOAT_EQ(shake.Amplitude(), reach);
    shake.Start(2, 0.2f);
    EXPECT_FLOAT_EQ(shake.Amplitude(), 2);
    // Thirteen frames are 0.217 s, just past the new 0.2 s. The shake being over shows that
    // neither the first second nor the ignored three seconds carried on.
    Offsets(shake, 13);
    EXPECT_FALSE(shake.IsShaking());
}

// The picture's shake is on the camera only between one frame's LateUpdate and the next frame's
// start, so the game's own work in a frame never meets it.
TEST(EffectsSystemShake, TheCameraMovesForThePictureOnlyAndTheDetailLevelIsClamped) {
    TestWorld world{TestWorldOptions{.registerGame = false}};
    auto& effects = *world.Engine().GetSystem<EffectsSystem>();
    EXPECT_FLOAT_EQ(effects.Detail(), 1);
    effects.SetDetail(3);
    EXPECT_FLOAT_EQ(effects.Detail(), 1);
    effects.SetDetail(-1);
    EXPECT_FLOAT_EQ(effects.Detail(), 0);

    Transform& camera = world.CreateObject("Camera").GetTransform();
    camera.SetPosition({0, 50, 10});
    // A request lasts for one frame, so the second frame below, which makes none, puts the camera
    // back.
    effects.ShakePicture(camera, {0.5f, 0, -0.25f});
    world.Frame();
    EXPECT_EQ(camera.Position(), Vector3(0.5f, 50, 9.75f)) << "shaken for the picture";
    world.Frame();
    EXPECT_EQ(camera.Position(), Vector3(0, 50, 10)) << "no shake asked this frame: back where it stood";

    effects.ShakePicture(camera, {1, 0, 0});
    world.Frame();
    camera.SetPosition({3, 50, 10});  // placed anew between frames: the new place stays
    world.Frame();
    EXPECT_EQ(camera.Position(), Vector3(3, 50, 10));
}

}  // namespace
}  // namespace engine
