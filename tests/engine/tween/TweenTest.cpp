/*
 * Exercises single tweens on transforms and plain values, mostly by stepping frames of 1/60 s and
 * comparing with hand-worked values; 30 frames are half of a one-second tween. A tween created
 * between frames first advances in the next one, and one created during a frame waits for the
 * following frame. Tests hold handles that may outlive their tweens, so many checks ask whether a
 * handle still reads as active. Other checks cover easing, loops, replacement, killing, time scale
 * and what happens when a target is destroyed.
 */
#include "engine/tween/Tween.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class TweenTest : public ::testing::Test {
protected:
    TestWorld world{TestWorldOptions{.registerGame = false}};
    SceneObject& object = world.CreateObject("Mover");
    Transform& transform = object.GetTransform();

    /// Frames (of 1/60 s) until `tween` reads as dead, or -1 if it outlives `limit` frames.
    int FramesUntilDead(const Tween& tween, int limit = 600) {
        // The handle is checked after each frame, so the smallest possible answer is 1, even for a
        // tween that is already dead.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frame();
            if (!tween.IsActive()) return frame;
        }
        return -1;
    }
};

TEST_F(TweenTest, EndsOnItsDurationAndPassesHalfWayAtHalfTime) {
    struct Case {
        float duration;
        int frames;
    } cases[] = {{1.0f, 60}, {0.25f, 15}, {0.1f, 6}, {0.0f, 1}};
    // A duration of zero still takes one frame to finish; nothing is applied inside the call that
    // creates the tween.
    for (const Case& c : cases) {
        transform.SetPosition(Vector3::Zero());
        int completedOnFrame = -1;
        // Captured by reference and also used as the loop counter, so the callback records the
        // number of the frame being run.
        int frame = 0;
        Tween tween = Tween::Move(transform, {10, 0, 0}, c.duration).SetEase(Ease::Linear).OnComplete([&] {
            completedOnFrame = frame;
        });
        for (frame = 1; frame <= c.frames / 2; ++frame) world.Frame();
        // The zero-length case ends in its only frame and has no half way to look at.
        if (c.frames >= 2) {
            // The integer division matches the frames really run: for 15 frames, 7 have passed and
            // x is 10 * 7 / 15, about 4.67.
            EXPECT_NEAR(transform.Position().x, 10.0f * (c.frames / 2) / c.frames, 1e-3f) << c.duration;
        }
        // Carries on from the counter the first loop left. The two extra frames would expose a
        // repeated completion, which would overwrite the recorded frame.
        for (; frame <= c.frames + 2; ++frame) world.Frame();
        EXPECT_EQ(completedOnFrame, c.frames) << c.duration;
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(transform.Position(), Vector3(10, 0, 0)) << c.duration;  // exactly the end value
    }
}

// Starts a tween from its first Update and notes the frames.
class Starter : public Component {
public:
    Tween tween;
    void Update() override {
        // Starts one tween only: the first test holds while it runs, the second after it has
        // completed.
        if (tween.IsActive() || completedFrame >= 0) return;
        tween = Tween::MoveX(GetTransform(), 1, 0.1f).SetEase(Ease::Linear).OnComplete([this] {
            completedFrame = static_cast<int>(Time::FrameCount());
        });
        startedFrame = static_cast<int>(Time::FrameCount());
    }
    int startedFrame = -1;
    // -1 means not yet; the guard in Update relies on real frame numbers being zero or more.
    int completedFrame = -1;
};

TEST_F(TweenTest, TweenMadeDuringAFrameStartsOnTheNext) {
    Starter* starter = object.AddComponent<Starter>();
    world.Frame();
    ASSERT_EQ(starter->startedFrame, 1);
    EXPECT_EQ(transform.Position().x, 0.0f);
    world.Frame();
    // One of the six frames of the 0.1 s tween has passed. Made in frame 1, it therefore completes
    // in frame 7.
    EXPECT_NEAR(transform.Position().x, 1.0f / 6.0f, 1e-4f);
    world.Frame(10);
    EXPECT_EQ(starter->completedFrame, 7);  // 0.1 s after the frame it was made in
}

TEST_F(TweenTest, StartsFromWhereTheValueIsWhenItsDelayEnds) {
    Tween tween = Tween::LocalMoveZ(transform, 4, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Frame(15);
    EXPECT_TRUE(tween.IsActive());
    // A waiting tween counts as active but not as playing.
    EXPECT_FALSE(tween.IsPlaying());
    transform.SetLocalPosition({1, 2, 2});  // moved while the tween waits
    world.Frame(30);
    EXPECT_TRUE(tween.IsPlaying());
    // 45 frames have passed: 30 of delay and 15 of the move's 30. Half way from 2 to 4 is 3; a
    // start read at creation, when z was 0, would give 2.
    EXPECT_TRUE(Near(transform.LocalPosition(), {1, 2, 3}, 1e-3f));  // half way from z = 2
    transform.SetLocalPosition({7, 2, transform.LocalPosition().z});  // one axis: x stays free
    // Delay and move together take 60 frames, and 45 are gone.
    EXPECT_EQ(FramesUntilDead(tween), 15);
    EXPECT_TRUE(Near(transform.LocalPosition(), {7, 2, 4}));
}

TEST_F(TweenTest, EasesByNameAndByCurve) {
    struct Case {
        Ease ease;
        // The eased value at half time. OutBack's is above 1, so overshoot has to reach the
        // position unclamped.
        float half;
    } cases[] = {
        {Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f}, {Ease::InOutSine, 0.5f}, {Ease::OutBack, 1.0876975f},
        {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
        transform.SetPosition(Vector3::Zero());
        Tween::MoveX(transform, 1, 1).SetEase(c.ease);
        world.Frame(30);
        EXPECT_NEAR(transform.Position().x, c.half, 1e-4f) << static_cast<int>(c.ease);
        // One frame more than needed, so the tween is finished before the next case resets the
        // position it writes to.
        world.Frame(31);
    }
    // Walks the enum by number, which relies on Linear being first, InOutBounce last and no gaps
    // between them.
    for (int ease = static_cast<int>(Ease::Linear); ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(ease), 0), 0.0f, 1e-6f) << ease;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(ease), 1), 1.0f, 1e-6f) << ease;
    }

    // The default ease is OutQuad.
    transform.SetPosition(Vector3::Zero());
    Tween::MoveX(transform, 1, 1);
    world.Frame(30);
    EXPECT_NEAR(transform.Position().x, 0.75f, 1e-4f);
    world.Frame(31);

    // A curve's keys span the tween's time, whatever their own times.
    transform.SetPosition(Vector3::Zero());
    Tween::MoveX(transform, 1, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
    world.Frame(15);
    // A quarter of the way in, the smooth curve gives 3 * 0.25² - 2 * 0.25³ = 0.15625. Reading the
    // keys by their own times, which run to 2, would give less.
    EXPECT_NEAR(transform.Position().x, 0.15625f, 1e-4f);
    world.Frame(15);
    EXPECT_NEAR(transform.Position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, EaseNamesAreReadFromFiles) {
    LoadContext context("Test.json", world.Types(), nullptr);
    Ease ease = Ease::Linear;
    Serializer<Ease>::Read(Json("OutBack"), ease, context);
    EXPECT_EQ(ease, Ease::OutBack);
    // An unknown name is an error for the loader; it doesn't quietly fall back to some default
    // ease.
    EXPECT_THROW(Serializer<Ease>::Read(Json("Wobbly"), ease, context), AssetError);
}

TEST_F(TweenTest, ReplacingTurnTakesOverFromWhereTheRunningOneIs) {
    Tween raise = Tween::Rotate(transform, Vector3(0, 110, 0), 0.1f).SetEase(Ease::Linear);
    world.Frame(3);
    float yawAtSwitch = transform.EulerAngles().y;
    // Three of six frames bring the turn to half of 110 degrees.
    EXPECT_NEAR(yawAtSwitch, 55.0f, 0.5f);
    Tween lower = Tween::Rotate(transform, Vector3(0, -35, 0), 0.1f).SetEase(Ease::Linear).SetReplace();
    EXPECT_FALSE(raise.IsActive());
    for (int frame = 0; frame < 6; ++frame) {
        world.Frame();
        // The shorter way from 55 to -35 passes through 0, never round the back.
        float yaw = Mathf::DeltaAngle(0, transform.EulerAngles().y);
        // Euler angles may come back as 0 to 360, so DeltaAngle folds them first: 325 becomes -35
        // and compares correctly with the bounds.
        EXPECT_LE(yaw, yawAtSwitch + 1e-3f);
        EXPECT_GE(yaw, -35.0f - 1e-3f);
    }
    EXPECT_FALSE(lower.IsActive());
    EXPECT_TRUE(SameRotation(transform.Rotation(), Quaternion::Euler(0, -35, 0)));

    // Without SetReplace both keep running; KillTweensOf ends them by target and property.
    Tween::Rotate(transform, Vector3(0, 10, 0), 1);
    Tween::Rotate(transform, Vector3(0, 20, 0), 1);
    Tween scale = Tween::Scale(transform, 2, 1);
    // The two turns made above are counted. The earlier ones have already ended, and the scale
    // tween isn't a rotation, so it stays for the next call.
    EXPECT_EQ(Tween::KillTweensOf(transform, TweenProperty::Rotation), 2);
    EXPECT_TRUE(scale.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(transform), 1);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToItsRest) {
    transform.SetLocalScale({2, 2, 2});
    struct Case {
        // At 0 the swing stays on the outward side of the rest scale; at 1 it also dips below it.
        float elasticity;
        bool goesBelowRest;
    } cases[] = {{0.0f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        Tween punch = Tween::PunchScale(transform, {0.2f, 0, 0.2f}, 1, 3, c.elasticity).SetEase(Ease::Linear);
        float lowest = 2, highest = 2;
        while (punch.IsActive()) {
            world.Frame();
            lowest = std::min(lowest, transform.LocalScale().x);
            highest = std::max(highest, transform.LocalScale().x);
            // The punch has no y part, so that axis must hold its rest value in every frame.
            EXPECT_EQ(transform.LocalScale().y, 2.0f);
        }
        EXPECT_GT(highest, 2.15f);
        EXPECT_EQ(lowest < 2.0f - 1e-4f, c.goesBelowRest) << c.elasticity;
        // Compared exactly: the last frame must restore the rest scale, not merely come close to
        // it.
        EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
    }
    // Punches that replace each other never leave the scale inflated, though each new one
    // comes while the last is swung out.
    for (int hit = 0; hit < 5; ++hit) {
        // Each punch starts 3 frames into the last one. If it took the swung-out scale as its
        // rest, the error would grow with every hit and remain at the end.
        Tween::PunchScale(transform, {0.2f, 0, 0.2f}, 0.5f, 1, 0).SetReplace();
        world.Frame(3);
        EXPECT_GT(transform.LocalScale().x, 2.05f);
    }
    // The last punch lasts 30 frames in all, so this is enough to let it settle.
    world.Frame(30);
    EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    Tween yoyo = Tween::MoveX(transform, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 30 frames into the way back from 10, so x is at 5 again; the remaining 30 take it to 0.
    world.Frame(90);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(FramesUntilDead(yoyo), 30);
    EXPECT_EQ(transform.Position().x, 0.0f);

    int completions = 0;
    // A loop count of -1 never ends by itself, so only Kill can stop it.
    Tween endless = Tween::MoveX(transform, 10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    world.Frame(150);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);  // half way through its third run
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true);  // to the end of the run it is in
    EXPECT_EQ(transform.Position().x, 10.0f);
    // Completion fires once for the whole tween, not once per run, though two runs had already
    // ended.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    int completions = 0;
    Tween stopped = Tween::MoveX(transform, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Frame(30);
    stopped.Kill();
    // More than the rest of the tween's second, so x would move on from 5 if the plain Kill hadn't
    // stopped it.
    world.Frame(60);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);

    Tween finished = Tween::MoveX(transform, 20, 1).OnComplete([&] { ++completions; });
    // Completing works without a single frame having run: the end value is applied and the
    // callback fires inside this call.
    finished.Kill(true);  // before it has even started
    EXPECT_EQ(transform.Position().x, 20.0f);
    EXPECT_EQ(completions, 1);
    finished.Kill(true);  // dead: nothing more
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusesTheirSlot) {
    Tween first = Tween::MoveX(transform, 1, 0.1f);
    // The first tween needs only 6 frames, so its handle is certainly stale when the second is
    // made.
    world.Frame(10);
    ASSERT_FALSE(first.IsActive());
    Tween second = Tween::MoveX(transform, 5, 1);
    first.Kill();
    // If the stale handle reached the second tween, this delay would push its end past the 60
    // frames checked below.
    first.SetDelay(3);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_FALSE(Tween().IsPlaying());
    // A default-made handle belongs to no tween, and calls on it do nothing.
    Tween().Kill(true);
    EXPECT_EQ(FramesUntilDead(second), 60);
}

TEST_F(TweenTest, DelayedCallsInRealTimeIgnoreTheTimeScale) {
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frames;  // -1: never within the limit
    } cases[] = {{1, false, 30}, {0.5f, false, 60}, {0.5f, true, 30}, {0, true, 30}, {0, false, -1}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        int calls = 0;
        Tween call = Tween::DelayedCall(0.5f, [&] { ++calls; }, c.ignoreTimeScale);
        EXPECT_EQ(FramesUntilDead(call, 120), c.frames) << c.timeScale << " " << c.ignoreTimeScale;
        EXPECT_EQ(calls, c.frames > 0 ? 1 : 0);
        // In the last case the call is still pending, and it refers to the local counter, which
        // goes out of scope here.
        call.Kill();
    }
    // The same holds for a tween in real time.
    Time::SetTimeScale(0);
    Tween move = Tween::MoveX(transform, 1, 0.5f).SetUpdate(true);
    EXPECT_EQ(FramesUntilDead(move), 30);
    EXPECT_EQ(transform.Position().x, 1.0f);
}

// A component that only holds a value, to stand as the target of a tween made from a getter and a
// setter.
class Fader : public Component {
public:
    float alpha = 0;
};

TEST_F(TweenTest, TweensDieSilentlyWithTheirTargets) {
    SceneObject& doomed = world.CreateObject("Doomed");
    bool completed = false;
    Tween move = Tween::Move(doomed.GetTransform(), {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    world.Frame(10);
    Destroy(&doomed);
    world.Frame(2);
    EXPECT_FALSE(move.IsActive());

    // A value tween dies with the target it was given, before touching it again.
    SceneObject& panel = world.CreateObject("Panel");
    Fader* fader = panel.AddComponent<Fader>();
    int writes = 0;
    // Both functions keep a raw pointer to the component. SetTarget is what ties the tween's life
    // to it, so that they aren't called once it is gone.
    Tween fade = Tween::To([fader] { return fader->alpha; }, [fader, &writes](float a) {
        fader->alpha = a;
        ++writes;
    }, 1.0f, 1.0f)
                     .SetTarget(*fader)
                     .OnComplete([&] { completed = true; });
    world.Frame(10);
    EXPECT_EQ(writes, 10);
    Destroy(&panel);  // gone at the end of the next frame
    world.Frame(60);
    // One write came in the frame that ended with the destruction, and none in the 59 after it.
    EXPECT_EQ(writes, 11);
    EXPECT_FALSE(fade.IsActive());
    // Neither tween got to run its OnComplete; losing the target doesn't count as finishing.
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ValueTweensReadTheirStartWhenTheyStart) {
    float volume = 0.2f;
    Color color = Color::Black();
    Vector3 offset;
    Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return offset; }, [&](Vector3 v) { offset = v; }, Vector3(2, 4, 6), 1.0f).SetEase(Ease::Linear);
    world.Frame(30);
    // Half way from the 0.2 found at the start to 1 is 0.6; a start assumed to be 0 would give
    // 0.5.
    EXPECT_NEAR(volume, 0.6f, 1e-4f);
    EXPECT_NEAR(color.g, 0.5f, 1e-4f);
    EXPECT_TRUE(Near(offset, {1, 2, 3}, 1e-4f));
    world.Frame(30);
    // The end values are exact, with no rounding left over from the steps.
    EXPECT_EQ(volume, 1.0f);
    EXPECT_EQ(color, Color::White());
}

TEST_F(TweenTest, CallbacksMayStartNewTweens) {
    std::vector<float> ends;
    Tween::MoveX(transform, 1, 0.1f).OnComplete([&] {
        ends.push_back(transform.Position().x);
        // Started while the first tween is still completing, so the system must cope with a new
        // tween in the middle of its own update.
        Tween::MoveX(transform, 2, 0.1f).OnComplete([&] { ends.push_back(transform.Position().x); });
    });
    world.Frame(20);
    EXPECT_EQ(ends, (std::vector<float>{1, 2}));
    // Both tweens have ended within the 20 frames, and no finished one is still counted as active.
    EXPECT_EQ(world.Engine().GetSystem<TweenSystem>()->ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
