/*
 * Drives a countdown timer by hand-fed deltas and a rate limiter by the world's game clock. The
 * timer tests compare its three public fields after every kind of transition: idle, running, run
 * out, restarted and stopped from outside. The limiter tests move game time between calls, because
 * its answer depends on the time of the last grant and not on how often it is asked.
 */
#include "game/core/OnceInSeconds.h"
#include "game/core/Timer.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// TimeLeft holds this before the first Start and again after a run-out, so code that reads it must
// not take it for a remaining time.
constexpr float Infinity = std::numeric_limits<float>::infinity();

struct TimerState {
    bool isActive;
    float timeLeft;
    bool timeUp;
};

void ExpectState(const Timer& timer, TimerState expected) {
    EXPECT_EQ(timer.IsActive, expected.isActive);
    EXPECT_FLOAT_EQ(timer.TimeLeft, expected.timeLeft);
    EXPECT_EQ(timer.TimeUp, expected.timeUp);
}

TEST(TimerTest, IdleTimerIgnoresUpdates) {
    int calls = 0;
    Timer timer(1.0f, [&] { ++calls; });
    ExpectState(timer, {false, Infinity, false});
    for (float delta : {0.0f, 0.5f, 100.0f, Infinity}) timer.UpdateTimer(delta);
    ExpectState(timer, {false, Infinity, false});
    EXPECT_EQ(calls, 0);
}

TEST(TimerTest, CountdownFiresOnceOnTheUpdateThatReachesZero) {
    int calls = 0;
    Timer timer(1.2f, [&] { ++calls; });
    timer.Start();
    ExpectState(timer, {true, 1.2f, false});
    // The 1.2 goes to 0.7, then 0.2, then below zero on the third update, which is the one that
    // fires.
    timer.UpdateTimer(0.5f);
    ExpectState(timer, {true, 0.7f, false});
    timer.UpdateTimer(0.5f);
    EXPECT_EQ(calls, 0);
    timer.UpdateTimer(0.5f);  // past zero: the remainder is dropped
    EXPECT_EQ(calls, 1);
    ExpectState(timer, {false, Infinity, true});
    timer.UpdateTimer(5.0f);
    EXPECT_EQ(calls, 1);
    ExpectState(timer, {false, Infinity, true});
}

TEST(TimerTest, ReachingExactlyZeroFires) {
    int calls = 0;
    // Halves and ones are exact in binary floating point, so two steps leave precisely 0 and the
    // test shows that zero itself counts as run out.
    Timer timer(1.0f, [&] { ++calls; });
    timer.Start();
    timer.UpdateTimer(0.5f);
    timer.UpdateTimer(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer.TimeUp);
}

TEST(TimerTest, ResetAndStartRestartFromTheFullLengthSilently) {
    int calls = 0;
    Timer timer(1.2f, [&] { ++calls; });
    timer.Start();
    timer.UpdateTimer(0.8f);
    timer.Reset();
    ExpectState(timer, {true, 1.2f, false});
    // This leaves about 0.2, so a Start that merely kept the timer running would show that and not
    // 1.2.
    timer.UpdateTimer(1.0f);
    timer.Start();
    ExpectState(timer, {true, 1.2f, false});
    EXPECT_EQ(calls, 0);

    timer.UpdateTimer(2.0f);
    timer.Start();  // after a run-out: TimeUp clears
    ExpectState(timer, {true, 1.2f, false});
}

TEST(TimerTest, StartFromInsideTheCallbackDoesNotSurvive) {
    // The callback needs the timer's address before the timer exists, so it goes through a pointer
    // that is filled in ahead of the first update.
    Timer* self = nullptr;
    int calls = 0;
    Timer timer(0.1f, [&] {
        ++calls;
        self->Start();
    });
    self = &timer;
    timer.Start();
    timer.UpdateTimer(0.2f);
    EXPECT_EQ(calls, 1);
    // The run-out state wins over the restart made in the callback, so an owner that wants a
    // repeating timer has to call Start after UpdateTimer returns.
    ExpectState(timer, {false, Infinity, true});
}

TEST(TimerTest, WithoutCallbackAndWhenStoppedByItsOwner) {
    Timer plain(0.3f);
    plain.Start();
    plain.UpdateTimer(0.3f);
    ExpectState(plain, {false, Infinity, true});

    int calls = 0;
    Timer stopped(1.0f, [&] { ++calls; });
    stopped.Start();
    stopped.UpdateTimer(0.25f);
    stopped.IsActive = false;  // the owner's silent stop
    stopped.UpdateTimer(5.0f);
    // Clearing the flag freezes the rest of the state: 1.0 less 0.25 stays in TimeLeft, and TimeUp
    // stays false because nothing ran out.
    ExpectState(stopped, {false, 0.75f, false});
    EXPECT_EQ(calls, 0);
}

TEST(OnceInSecondsTest, GrantsOncePerIntervalFromTheLastGrant) {
    testing_support::TestWorld world;
    OnceInSeconds limiter(0.5f);
    struct Step {
        double time;
        bool granted;
    };
    const Step steps[] = {
        {2.0, true},
        {2.25, false},  // refused: the reference stays at 2.0
        {2.5, true},    // exactly the interval later
        {2.9, false},
        {3.1, true},
    };
    // At 2.9 just 0.4 has passed since the grant at 2.5, so it is refused; at 3.1 it is 0.6, so it
    // is granted.
    for (const Step& step : steps) {
        world.SetGameTime(step.time);
        EXPECT_EQ(limiter.Check(), step.granted) << "at " << step.time;
    }

    world.SetGameTime(3.2);
    EXPECT_FALSE(limiter.Check());
    // Only 0.1 has passed since the grant at 3.1. Reset forgets that grant, and the next one then
    // blocks a second call at the same moment.
    limiter.Reset();
    EXPECT_TRUE(limiter.Check());
    EXPECT_FALSE(limiter.Check());
}

TEST(OnceInSecondsTest, GrantAtGameTimeZeroCountsAsNoGrant) {
    testing_support::TestWorld world;
    OnceInSeconds limiter(10.0f);
    EXPECT_TRUE(limiter.Check());
    EXPECT_TRUE(limiter.Check());  // 0 is the "never granted" mark
    world.SetGameTime(1.0);
    // One second is far short of the ten, yet this is granted since the grants at 0 left no mark;
    // it is the first one that counts, so 2.0 is refused.
    EXPECT_TRUE(limiter.Check());
    world.SetGameTime(2.0);
    EXPECT_FALSE(limiter.Check());
}

}  // namespace
}  // namespace game
