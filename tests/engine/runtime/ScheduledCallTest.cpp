/*
 * Checks the two ways a component schedules a call on game time: by registered method name with
 * Invoke and InvokeRepeating, and by function with CallAfter. The tests schedule calls, step the
 * world up to or past the due time, and then read the recorded ping times, a counter or the log.
 * The two ways differ in what cancels them: a named call still comes when its object is
 * deactivated, whereas a CallAfter is dropped at that moment.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

// One frame in game seconds, used as the limit on how late a repeated call may come.
constexpr double Frame = 1.0 / 60.0;

/// Schedules more calls from inside a named call, as game code does ("InstantiateBall"
/// scheduling the next ball).
class Relay : public Component {
public:
    int relays = 0;
    void Pass() {
        ++relays;
        // Each pass adds nine calls while the scheduler is still making this one, 54 over the six
        // passes of the test. The delay of 10 s keeps them from coming due within the 0.55 s that
        // are run.
        for (int i = 0; i < 8; ++i) Invoke("Noop", 10.0f);
        CallAfter(10.0f, [] {});
    }
    void Noop() {}
};

class ScheduledCallTest : public ::testing::Test {
protected:
    ScheduledCallTest() {
        LifecycleRecorder::Register(world.Types());
        // Noop is registered as well, because Invoke refuses a name that the type registry doesn't
        // know for the component.
        world.Types().Component<Relay>("Relay").Method("Pass", &Relay::Pass).Method("Noop", &Relay::Noop);
    }

    LifecycleRecorder& Add(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(label);
        if (parent) object.GetTransform().SetParent(&parent->GetTransform());
        return *object.AddComponent<LifecycleRecorder>(label);
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(ScheduledCallTest, InvokeCallsTheNamedMethodOnTheFrameItsTimeComes) {
    LifecycleRecorder& a = Add("A");
    a.Invoke("Ping", 0.5f);
    EXPECT_TRUE(a.IsInvoking("Ping"));
    // 0.5 s is 30 frames, so 29 frames end just before the call is due.
    world.Frame(29);
    EXPECT_THAT(a.pingTimes, IsEmpty());
    world.Frame();
    EXPECT_THAT(a.pingTimes, ElementsAre(DoubleNear(0.5, 1e-9)));
    EXPECT_FALSE(a.IsInvoking("Ping"));
}

TEST_F(ScheduledCallTest, InvokeRepeatingCallsOnTimeUntilCancelled) {
    LifecycleRecorder& a = Add("A");
    a.InvokeRepeating("Ping", 0.2f, 0.25f);
    // The calls are due at 0.2, 0.45, 0.7, 0.95 and 1.2 s. The sixth would come at 1.45 s, after
    // the run has ended.
    world.RunSeconds(1.25);
    ASSERT_EQ(a.pingTimes.size(), 5u);
    for (size_t i = 0; i < a.pingTimes.size(); ++i) {
        // Due times count from the first one, not from the previous call, so lateness may not add
        // up: the call with i = 4 is due at 1.2 s and must still come less than a frame after it.
        double due = 0.2 + 0.25 * static_cast<double>(i);
        EXPECT_GE(a.pingTimes[i], due - 1e-9);
        EXPECT_LT(a.pingTimes[i], due + Frame) << "call " << i;
    }
    EXPECT_TRUE(a.IsInvoking("Ping"));
    a.CancelInvoke("Ping");
    EXPECT_FALSE(a.IsInvoking("Ping"));
    world.RunSeconds(1);
    EXPECT_EQ(a.pingTimes.size(), 5u);
}

TEST_F(ScheduledCallTest, CancelInvokeWithoutANameCancelsEveryCallOfTheComponentOnly) {
    LifecycleRecorder& a = Add("A");
    LifecycleRecorder& b = Add("B");
    a.Invoke("Ping", 0.1f);
    // A has both a single and a repeating call under the same name, so one CancelInvoke has to
    // remove both kinds.
    a.InvokeRepeating("Ping", 0.1f, 0.1f);
    b.Invoke("Ping", 0.1f);
    a.CancelInvoke();
    EXPECT_FALSE(a.IsInvoking("Ping"));
    world.RunSeconds(0.5);
    EXPECT_THAT(a.pingTimes, IsEmpty());
    EXPECT_EQ(b.pingTimes.size(), 1u);
}

TEST_F(ScheduledCallTest, NamedCallsSurviveDisablingAndDeactivationButNotDestruction) {
    LifecycleRecorder& disabled = Add("Disabled");
    LifecycleRecorder& parent = Add("Parent");
    LifecycleRecorder& child = Add("Child", &parent.GetSceneObject());
    LifecycleRecorder& destroyed = Add("Destroyed");
    for (LifecycleRecorder* target : {&disabled, &child, &destroyed}) target->Invoke("Ping", 0.5f);
    disabled.SetEnabled(false);
    parent.GetSceneObject().SetActive(false);
    Destroy(&destroyed);
    world.RunSeconds(0.6);
    EXPECT_EQ(disabled.pingTimes.size(), 1u);
    EXPECT_EQ(child.pingTimes.size(), 1u);
    // The destroyed component no longer exists here, so its pingTimes can't be read as for the
    // others; the log outlives it.
    EXPECT_FALSE(world.Log().Contains("Destroyed.Ping"));
}

TEST_F(ScheduledCallTest, ANamedCallMayScheduleMoreCallsWhileItRuns) {
    Relay& relay = *world.CreateObject("Relay").AddComponent<Relay>();
    relay.InvokeRepeating("Pass", 0.1f, 0.1f);
    relay.Invoke("Pass", 0.1f);
    // The repeats come at 0.1, 0.2, 0.3, 0.4 and 0.5 s, and the single call also at 0.1 s. The
    // next repeat, at 0.6 s, is still pending, so IsInvoking holds afterwards.
    world.RunSeconds(0.55);
    EXPECT_EQ(relay.relays, 6) << "five repeats and the single call";
    EXPECT_TRUE(relay.IsInvoking("Pass"));
}

TEST_F(ScheduledCallTest, InvokingAMethodThatIsNotRegisteredLogsAndSchedulesNothing) {
    LifecycleRecorder& a = Add("A");
    a.Invoke("Missing", 0.1f);
    a.InvokeRepeating("Missing", 0.1f, 1.0f);
    // One line comes from each of the two calls above, and no frame has been run: the name is
    // checked when the call is scheduled, not when it is due.
    EXPECT_EQ(world.Log().Count("Trying to Invoke method: LifecycleRecorder.Missing couldn't be called."), 2);
    EXPECT_FALSE(a.IsInvoking("Missing"));
}

struct CallAfterCase {
    const char* what;
    // Runs ten frames after the call was scheduled, while it is still pending.
    void (*before)(LifecycleRecorder& target);
    bool called;
};

TEST_F(ScheduledCallTest, CallAfterIsDroppedWhenItsObjectIsDeactivatedOrRemovedButNotWhenOnlyDisabled) {
    const CallAfterCase cases[] = {
        {"left alone", [](LifecycleRecorder&) {}, true},
        {"component disabled", [](LifecycleRecorder& c) { c.SetEnabled(false); }, true},
        {"object deactivated", [](LifecycleRecorder& c) { c.GetSceneObject().SetActive(false); }, false},
        {"object deactivated and reactivated",
         [](LifecycleRecorder& c) {
             // The object is active again long before the due time, so a check made only then
             // would let the call through. It has to be dropped on deactivation.
             c.GetSceneObject().SetActive(false);
             c.GetSceneObject().SetActive(true);
         },
         false},
        {"parent deactivated", [](LifecycleRecorder& c) { c.GetTransform().Parent()->GetSceneObject().SetActive(false); }, false},
        {"component destroyed", [](LifecycleRecorder& c) { Destroy(&c); }, false},
    };
    for (const CallAfterCase& c : cases) {
        SCOPED_TRACE(c.what);
        LifecycleRecorder& parent = Add("Parent");
        LifecycleRecorder& target = Add("Target", &parent.GetSceneObject());
        std::vector<double> calls;
        // The function refers to a vector that lives for one case only. The 40 frames of a case go
        // past the due frame, 30, so the call has been made or dropped before the vector goes
        // away.
        target.CallAfter(0.5f, [&] { calls.push_back(world.GameTime()); });
        world.Frame(10);
        c.before(target);
        world.Frame(30);
        if (c.called) {
            EXPECT_THAT(calls, ElementsAre(DoubleNear(0.5, 1e-6))) << "called on the frame its time comes";
        } else {
            EXPECT_THAT(calls, IsEmpty());
        }
        Destroy(&parent.GetSceneObject());
        world.Frame();
        // Puts the next case's due time back at 0.5 s, the fixed value the expectation compares
        // with.
        world.SetGameTime(0);
    }
}

}  // namespace
}  // namespace engine
