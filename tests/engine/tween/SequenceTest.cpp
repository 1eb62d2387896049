/*
 * Builds timelines out of tweens, intervals and callbacks, then steps the world in frames of 1/60
 * s and checks values at chosen moments. Append places an item at the end of the timeline, Join
 * beside the previous one and Insert at a given time. Callbacks write their name and frame number
 * into a shared event list, so a single comparison checks both order and timing. Looping and
 * killing are checked on the sequence as a whole.
 */
#include "engine/tween/Sequence.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using engine::testing::Near;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class SequenceTest : public ::testing::Test {
protected:
    TestWorld world{TestWorldOptions{.registerGame = false}};
    Transform& transform = world.CreateObject("Text").GetTransform();
    std::vector<std::string> events;

    // The frame number is taken when the callback runs, giving entries such as "reset @162".
    void Note(const std::string& event) { events.push_back(event + " @" + std::to_string(world.Engine().GetClock().FrameCount())); }
};

TEST_F(SequenceTest, FadeInGrowFadeOutThenReset) {
    // A message: alpha to 1, scale to 1.1, alpha back to 0, then both reset.
    float alpha = 0;
    auto getAlpha = [&] { return alpha; };
    auto setAlpha = [&](float a) { alpha = a; };
    Sequence message = Sequence::Create();
    // The items lie end to end: fade-in from 0 to 0.2 s, growth to 2.2 s, fade-out to 2.7 s, then
    // the callback.
    message.Append(Tween::To(getAlpha, setAlpha, 1.0f, 0.2f).SetEase(Ease::Linear))
        .Append(Tween::Scale(transform, 1.1f, 2.0f).SetEase(Ease::Linear))
        .Append(Tween::To(getAlpha, setAlpha, 0.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] {
            Note("reset");
            transform.SetLocalScale(Vector3::One());
            alpha = 0;
        });
    message.OnComplete([&] { Note("complete"); });

    world.Frame(6);  // 0.1 s
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    // The growth is still waiting for its turn, so the scale must be untouched.
    EXPECT_EQ(transform.LocalScale(), Vector3::One());
    world.Frame(66);  // 1.2 s: half way through the growth
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(Near(transform.LocalScale(), {1.05f, 1.05f, 1.05f}, 1e-4f));
    // At 2.45 s the fade-out has run 0.25 s of its 0.5 s, so alpha is back at half.
    world.Frame(75);  // 2.45 s: the fade-out starts from the alpha the fade-in left
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(Near(transform.LocalScale(), {1.1f, 1.1f, 1.1f}, 1e-5f));
    EXPECT_TRUE(events.empty());
    world.Frame(15);  // 2.7 s
    // Frame 162 is 2.7 s. The final callback and the completion share that frame, and the callback
    // comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"reset @162", "complete @162"}));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(transform.LocalScale(), Vector3::One());
    EXPECT_FALSE(message.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    Transform& other = world.CreateObject("Other").GetTransform();
    Sequence sequence = Sequence::Create();
    // The joined move lasts 1 s, longer than the one it joins, so the interval starts at 1 s and
    // its callback falls at 1.5 s, frame 90. The insertions name absolute times and don't push
    // that end back.
    sequence.Append(Tween::MoveX(transform, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { Note("first"); }))
        .Join(Tween::MoveX(other, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { Note("joined"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { Note("after interval"); })
        .InsertCallback(0.25f, [&] { Note("inserted"); })
        .Insert(0.0f, Tween::DelayedCall(0.0f, [&] { Note("at start"); }));
    world.Frame(30);
    EXPECT_NEAR(other.Position().x, 1.0f, 1e-4f);  // joined: runs alongside from 0
    world.Frame(60);
    EXPECT_EQ(events, (std::vector<std::string>{"at start @1", "inserted @15", "first @30", "joined @60", "after interval @90"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    int calls = 0;
    Sequence restart = Sequence::Create();
    // The appended callback belongs to the run, so it fires once per loop: three runs of 0.5 s
    // fill the 90 frames and give three calls.
    restart.Append(Tween::MoveX(transform, 10, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3);
    world.Frame(45);  // 0.75 s: half way through the second run
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
    world.Frame(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(transform.Position().x, 10.0f);
    EXPECT_FALSE(restart.IsActive());

    Sequence yoyo = Sequence::Create();
    // This starts from the 10 the previous sequence left. It reaches 0 at frame 30, is back at 5
    // by frame 45 and ends where it began at frame 60.
    yoyo.Append(Tween::MoveX(transform, 0, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    world.Frame(45);  // on the way back
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    world.Frame(15);
    EXPECT_EQ(transform.Position().x, 10.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndADeadMemberIsSkipped) {
    Transform& doomed = world.CreateObject("Doomed").GetTransform();
    // The handle is kept so that the member's state can be read while the sequence runs it.
    Tween member = Tween::MoveX(transform, 1, 1);
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::MoveX(doomed, 3, 0.5f)).Append(member).OnComplete([&] { Note("complete"); });
    world.Frame(10);
    // The first member's target goes away in mid-move. The timeline must carry on to the second
    // member and not die with it.
    Destroy(doomed.Owner());
    world.Frame(50);  // 1 s: into the second member
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(member.IsPlaying());
    sequence.Kill();
    EXPECT_FALSE(member.IsActive());
    // The wait goes past the timeline's 1.5 s, so a completion that wrongly survived the plain
    // Kill would show up in the events.
    world.Frame(60);
    EXPECT_TRUE(events.empty());

    Sequence completed = Sequence::Create();
    completed.Append(Tween::MoveX(transform, 7, 1)).AppendCallback([&] { Note("callback"); });
    // No frame has run yet. Killing with completion still takes the move to its end value and
    // fires the callback.
    completed.Kill(true);
    EXPECT_EQ(transform.Position().x, 7.0f);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace engine
