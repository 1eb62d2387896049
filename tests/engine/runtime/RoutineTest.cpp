/*
 * Runs coroutines in a test world one frame at a time and checks on which frame each of them goes
 * on after a wait. The free routines write Time::FrameCount() into a vector owned by the test; a
 * test starts them on a Host component, steps the world with Frame and compares the noted numbers.
 * A new world is built for each test, so the frame numbers expected there count from 0. The later
 * tests cover what ends a routine early: stopping it, deactivating or destroying its owner, or an
 * exception.
 */
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class Host : public Component {};

/// Notes the frame at each step: when it starts and after each of `waits` next-frame waits.
Routine CountFrames(std::vector<long>* frames, int waits) {
    // StartCoroutine runs the body up to the first wait, so this first entry is the starting frame
    // and a full run leaves waits + 1 entries. The vector is reached through a pointer and must
    // outlive the routine.
    frames->push_back(Time::FrameCount());
    for (int i = 0; i < waits; ++i) {
        co_await NextFrame{};
        frames->push_back(Time::FrameCount());
    }
}

Routine WaitGameSeconds(float seconds, std::vector<long>* frames) {
    co_await WaitForSeconds{seconds};
    frames->push_back(Time::FrameCount());
}

Routine WaitRealSeconds(float seconds, std::vector<long>* frames) {
    co_await WaitForSecondsRealtime{seconds};
    frames->push_back(Time::FrameCount());
}

Routine WaitForFlag(const bool* flag, std::vector<long>* frames) {
    // The lambda copies the pointer, not the flag's value, so each check reads what the test has
    // set since. The flag must stay alive as long as the routine waits.
    co_await WaitUntil{[flag] { return *flag; }};
    frames->push_back(Time::FrameCount());
}

Routine ThrowOnSecondFrame() {
    // The wait moves the throw out of StartCoroutine and into a later world.Frame(), which is
    // where the test expects it.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

class RoutineTest : public ::testing::Test {
protected:
    Host& NewHost(const std::string& name = "Host") { return *world.CreateObject(name).AddComponent<Host>(); }

    TestWorld world{TestWorldOptions{.registerGame = false}};
    std::vector<long> frames;
};

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrameNeverTheSameOne) {
    Host& host = NewHost();
    world.Frame(2);
    host.StartCoroutine(CountFrames(&frames, 3));
    EXPECT_THAT(frames, ElementsAre(2)) << "runs at once up to its first wait";
    world.Frame(4);
    EXPECT_THAT(frames, ElementsAre(2, 3, 4, 5));
}

TEST_F(RoutineTest, ARoutineStartedByAnotherDuringTheFrameWaitsForTheNextFrame) {
    Host& host = NewHost();
    struct Starter {
        // Both pointers are parameters, so they are copied into the coroutine's frame and are
        // still valid after the wait. Captures of a lambda coroutine would live in the closure
        // object instead, which may be gone by then.
        static Routine Run(Host* host, std::vector<long>* frames) {
            co_await NextFrame{};
            // The inner routine starts during frame 1 and notes 1 at once. Its own wait must then
            // last until frame 2, though frame 1 is still being processed.
            host->StartCoroutine(CountFrames(frames, 1));
        }
    };
    host.StartCoroutine(Starter::Run(&host, &frames));
    world.Frame();
    EXPECT_THAT(frames, ElementsAre(1));
    world.Frame();
    EXPECT_THAT(frames, ElementsAre(1, 2));
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrAfterTheGameTime) {
    struct Case {
        float seconds;
        long frame;
    };
    // At 60 frames a second the frame is seconds * 60: 0.5 gives 30 and 1.5 gives 90. 0.01 s is
    // shorter than one frame of about 0.0167 s, so it ends on the first.
    for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{1.5f, 90}, Case{0.01f, 1}}) {
        SCOPED_TRACE(c.seconds);
        // Each case starts from game time 0, but the frame counter is read afresh, which is why
        // the expectation is start + c.frame.
        world.SetGameTime(0);
        frames.clear();
        long start = Time::FrameCount();
        NewHost().StartCoroutine(WaitGameSeconds(c.seconds, &frames));
        // Stops one frame short to show that the routine isn't early; the single frame after it
        // must be the one that resumes it.
        world.Frame(static_cast<int>(c.frame) - 1);
        EXPECT_THAT(frames, IsEmpty());
        world.Frame();
        EXPECT_THAT(frames, ElementsAre(start + c.frame));
    }
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
    // At half speed a frame adds 1/120 s of game time, so one game second takes 120 frames while
    // one real second still takes 60.
    Time::SetTimeScale(0.5f);
    std::vector<long> real;
    Host& host = NewHost();
    host.StartCoroutine(WaitGameSeconds(1.0f, &frames));
    host.StartCoroutine(WaitRealSeconds(1.0f, &real));
    world.Frame(120);
    EXPECT_THAT(real, ElementsAre(60));
    EXPECT_THAT(frames, ElementsAre(120));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
    bool flag = false;
    NewHost().StartCoroutine(WaitForFlag(&flag, &frames));
    world.Frame(3);
    EXPECT_THAT(frames, IsEmpty());
    flag = true;
    world.Frame();
    EXPECT_THAT(frames, ElementsAre(4));
}

TEST_F(RoutineTest, StopCoroutineStopsOneRoutineAndStopAllCoroutinesEveryRoutineOfTheComponent) {
    Host& host = NewHost();
    Host& other = NewHost("Other");
    std::vector<long> second, third;
    RoutineHandle first = host.StartCoroutine(CountFrames(&frames, 10));
    host.StartCoroutine(CountFrames(&second, 10));
    other.StartCoroutine(CountFrames(&third, 10));
    world.Frame();
    // By now the first routine has noted frames 0 and 1. The next frame adds nothing to it, while
    // the second routine reaches three entries.
    host.StopCoroutine(first);
    world.Frame();
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(second.size(), 3u);
    host.StopAllCoroutines();
    world.Frame();
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(third.size(), 4u) << "another component's routine goes on";
}

TEST_F(RoutineTest, DeactivatingTheObjectOrDestroyingTheComponentStopsRoutinesButDisablingDoesNot) {
    struct Case {
        const char* what;
        void (*act)(Host& host);
        // Two entries exist before act runs: the start and the first frame. Four more frames make
        // 6 if the routine goes on, leave 2 if it stops at once, and make 3 if it gets one last
        // frame.
        size_t steps;  // after five frames
    };
    const Case cases[] = {
        {"disabled", [](Host& h) { h.SetEnabled(false); }, 6},
        {"deactivated and reactivated",
         [](Host& h) {
             // The object is active again before the next frame runs, so the count of 2 shows that
             // deactivation itself ends the routine and that reactivating doesn't bring it back.
             h.GetSceneObject().SetActive(false);
             h.GetSceneObject().SetActive(true);
         },
         2},
        {"parent deactivated", [](Host& h) { h.GetTransform().Parent()->GetSceneObject().SetActive(false); }, 2},
        {"destroyed (it still runs until the end of the frame)", [](Host& h) { Destroy(&h); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& parent = world.CreateObject("Parent");
        Host& host = NewHost();
        host.GetTransform().SetParent(&parent.GetTransform());
        frames.clear();
        host.StartCoroutine(CountFrames(&frames, 10));
        world.Frame();
        c.act(host);
        world.Frame(4);
        EXPECT_EQ(frames.size(), c.steps);
        // The disabled host's routine still has waits left, and frames is shared by the cases.
        // Destroying the parent takes the host with it, and the frame below completes the
        // destruction before the next case begins.
        Destroy(&parent);
        world.Frame();
    }
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    Host& host = NewHost("Sleeper");
    host.GetSceneObject().SetActive(false);
    // The Routine is created before StartCoroutine can refuse it, yet frames stays empty: creating
    // one runs none of its body.
    RoutineHandle handle = host.StartCoroutine(CountFrames(&frames, 1));
    EXPECT_FALSE(handle);
    EXPECT_THAT(world.Log().Errors(), ElementsAre("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
    host.GetSceneObject().SetActive(true);
    world.Frame(2);
    EXPECT_THAT(frames, IsEmpty());
}

TEST_F(RoutineTest, AnExceptionThrownInsideARoutinePropagatesOutOfTheFrame) {
    NewHost().StartCoroutine(ThrowOnSecondFrame());
    EXPECT_THROW(
        {
            try {
                world.Frame();
            } catch (const std::runtime_error& error) {
                // EXPECT_THROW checks just the type, so the message is compared here and the
                // exception is thrown on for the outer check to see.
                EXPECT_STREQ(error.what(), "routine failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NO_THROW(world.Frame(2)) << "the failed routine is gone";
}

}  // namespace
}  // namespace engine
