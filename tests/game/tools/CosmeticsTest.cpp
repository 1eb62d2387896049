// The small behaviours that only change how things look: timed removal, the follower, the
// camera-facing billboard, the out-of-step animators and the spin.
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/tools/AnimatorsDesynchro.h"
#include "game/tools/CameraFacingBillboard.h"
#include "game/tools/DestroyGO.h"
#include "game/tools/FollowGO.h"
#include "game/tools/Rotate.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Compares axis by axis with the same tolerance and prints the whole vector, so a failure on one
// axis still shows where the point was.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// Each test gets a fixture and so a world of its own; objects and elapsed time don't carry over
// from one test to the next.
class CosmeticsTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(CosmeticsTest, AParticleEffectStopsEmittingAfterItsTimeAndIsGoneAsLongAgain) {
    SceneObject& effect = world.CreateObject("Effect");
    auto* particle = effect.AddComponent<engine::ParticleEffect>();
    // Deactivated before DestroyGO is added, so that Particle and time are set by the time its
    // clock starts.
    effect.SetActive(false);
    auto* destroy = effect.AddComponent<DestroyGO>();
    destroy->Particle = true;
    destroy->time = 1.5f;
    // The Ref turns false when the object is gone. The plain reference and the particle pointer
    // would dangle then, so the last check goes through the Ref alone.
    Ref<SceneObject> alive = &effect;
    effect.SetActive(true);  // the clock starts when it is enabled

    // With a time of 1.5 the emission ends at 1.5 s and the object at 3.0 s. The checks fall at
    // 1.45, 1.55, 2.95 and 3.05 s, close to either side of both moments.
    world.RunSeconds(1.45);
    EXPECT_TRUE(particle->EmissionEnabled());
    world.RunSeconds(0.1);
    EXPECT_FALSE(particle->EmissionEnabled());
    EXPECT_TRUE(alive);
    world.RunSeconds(1.4);
    EXPECT_TRUE(alive);
    world.RunSeconds(0.1);
    EXPECT_FALSE(alive);

    // Without Particle the object goes after one time.
    SceneObject& plain = world.CreateObject("Plain");
    plain.SetActive(false);
    plain.AddComponent<DestroyGO>()->time = 1.5f;
    Ref<SceneObject> plainAlive = &plain;
    plain.SetActive(true);
    // The same 1.5 s now ends the object itself: it is there at 1.45 s and gone at 1.55 s.
    world.RunSeconds(1.45);
    EXPECT_TRUE(plainAlive);
    world.RunSeconds(0.1);
    EXPECT_FALSE(plainAlive);
}

// Followers start at a chosen point and chase one shared target, which stays at the origin unless
// a test moves it.
class FollowGOTest : public CosmeticsTest {
protected:
    FollowGO& Follower(const Vector3& from) {
        SceneObject& object = world.CreateObject("Follower");
        object.GetTransform().SetPosition(from);
        auto* follower = object.AddComponent<FollowGO>();
        follower->followGO = &target.GetTransform();
        // The offset gives the direction along which the follower keeps its distance, here +Z, so
        // it settles at z + 5 and y + 25 from the target.
        follower->SetMoveOffset({0, 0, 1});
        return *follower;
    }
    Vector3 At(const FollowGO& follower) { return follower.GetTransform().Position(); }

    // Can be made in an initialiser because the base class, and with it the world, is constructed
    // first.
    SceneObject& target = world.CreateObject("Target");
};

TEST_F(FollowGOTest, SettlesTwentyFiveAboveAndFiveAlongTheOffsetWithoutOvershooting) {
    FollowGO& follower = Follower({10, 0, -10});
    world.RunSeconds(0.3);
    const Vector3 early = At(follower);
    EXPECT_GT(early.y, 5) << "well on its way after one smoothing time";
    EXPECT_LT(early.y, 25);
    // Long enough for the smoothing to die out, so the position can be held to a thousandth.
    world.RunSeconds(5);
    ExpectNear(At(follower), {0, 25, 5}, 1e-3f);

    follower.SetCameraInEditor();  // at once, after the target moved
    target.GetTransform().SetPosition({3, 0, 0});
    follower.SetCameraInEditor();
    // Compared exactly and with no frame run in between: the call puts the follower on its goal
    // without smoothing, at the target's (3, 0, 0) plus 25 up and 5 along z.
    EXPECT_EQ(At(follower), Vector3(3, 25, 5));
}

TEST_F(FollowGOTest, SwitchedOffItStaysAndSwitchedOnItResumesWithTheVelocityItHad) {
    FollowGO& paused = Follower({10, 0, -10});
    // The twin starts from the same place and is not paused, so it shows the step the paused
    // follower would have taken next.
    FollowGO& twin = Follower({10, 0, -10});
    world.RunSeconds(0.2);
    // The comparison below rests on this. Only if both stand at the same point with the same past
    // is the twin's next step the right one to expect.
    ASSERT_EQ(At(paused), At(twin));
    const Vector3 leftAt = At(paused);
    // Follow is a switch: this call turns following off and the later one turns it on again.
    paused.Follow();
    EXPECT_FALSE(paused.IsFollowing());
    world.Frame();
    const Vector3 twinStep = At(twin) - leftAt;  // one step from here at the speed it had

    world.RunSeconds(0.5);
    EXPECT_EQ(At(paused), leftAt);
    paused.Follow();
    world.Frame();
    // The target has not moved, so equal steps mean that the velocity outlasted the half second of
    // standing still. Starting again from zero velocity would give a different step.
    ExpectNear(At(paused) - leftAt, twinStep, 1e-4f);
}

TEST_F(CosmeticsTest, ABillboardTakesTheCameraOrientation) {
    SceneObject& cameraObject = world.CreateObject("Camera");
    // The camera has its tag and component before the billboard is added, because the billboard is
    // expected to hold it as soon as AddComponent returns.
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.GetTransform().SetPosition({0, 50, 0});
    SceneObject& bar = world.CreateObject("Health Bar");
    bar.GetTransform().SetPosition({4, 2, 7});
    // An arbitrary turn on all three axes, so that the bar cannot match the camera by chance.
    bar.GetTransform().SetRotation(engine::Quaternion::Euler(10, 200, -30));
    auto* billboard = bar.AddComponent<CameraFacingBillboard>();
    EXPECT_EQ(billboard->m_Camera.Get(), cameraObject.GetComponent<engine::Camera>());

    // Two orientations in turn show that the billboard keeps following the camera instead of
    // copying it once. The second has a roll, which Forward alone would not reveal.
    for (Vector3 cameraTurn : {Vector3(90, 0, 0), Vector3(30, 45, 10)}) {
        SCOPED_TRACE(::testing::Message() << "camera " << cameraTurn);
        cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(cameraTurn.x, cameraTurn.y, cameraTurn.z));
        world.Frame();
        ExpectNear(bar.GetTransform().Forward(), cameraObject.GetTransform().Forward(), 1e-4f);
        ExpectNear(bar.GetTransform().Up(), cameraObject.GetTransform().Up(), 1e-4f);
    }
}

TEST_F(CosmeticsTest, CopiesOfAnAnimationStartAtRandomMomentsWithinFiveSecondsAndAFifth) {
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 6; ++i) {
        SceneObject& flag = world.CreateObject("Flag");
        auto* animator = flag.AddComponent<engine::Animator>();
        // Switched off first, so that finding it enabled later marks the moment AnimatorsDesynchro
        // started it.
        animator->SetEnabled(false);
        flag.AddComponent<AnimatorsDesynchro>()->_animator = animator;
        animators.push_back(animator);
    }
    std::set<int> startFrames;
    // Six seconds at 60 frames a second.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        world.Frame();
        // Taken by reference so that an animator can be cleared in the list once it has started.
        // Its frame is then recorded once, and the cleared entries give the count of those that
        // started.
        for (engine::Animator*& animator : animators)
            if (animator && animator->Enabled()) {
                startFrames.insert(frame);
                animator = nullptr;
            }
    }
    EXPECT_EQ(std::count(animators.begin(), animators.end(), nullptr), 6) << "every one started";
    // A set drops repeated frames, so at least four of the six starts must differ and a few may
    // coincide.
    EXPECT_GT(startFrames.size(), 3u) << "at different moments";
    // The last entry of the ordered set is the latest start. It may come two frames after the
    // longest delay.
    EXPECT_LE(*startFrames.rbegin(), AnimatorsDesynchro::MAX_DELAY * 60 + 2);
}

TEST_F(CosmeticsTest, RotateSpinsAboutTheObjectsOwnUpEitherWay) {
    SceneObject& clockwise = world.CreateObject("Pickup");
    clockwise.AddComponent<Rotate>()->AngularSpeed = 90;
    SceneObject& counter = world.CreateObject("Swirl");
    counter.AddComponent<Rotate>()->AngularSpeed = -90;
    SceneObject& tilted = world.CreateObject("Tilted");
    tilted.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 40));
    // Read before the first frame turns the object, as the value its up must keep.
    const Vector3 tiltedUp = tilted.GetTransform().Up();
    tilted.AddComponent<Rotate>()->AngularSpeed = 200;

    world.Frame(60);  // a second
    // 90 degrees a second for one second takes forward from +Z to +X, and the negative speed takes
    // it to -X.
    ExpectNear(clockwise.GetTransform().Forward(), {1, 0, 0}, 1e-3f);
    ExpectNear(counter.GetTransform().Forward(), {-1, 0, 0}, 1e-3f);
    // A spin about the world's up would swing this tilted axis round with it, while a spin about
    // the object's own up leaves it in place.
    ExpectNear(tilted.GetTransform().Up(), tiltedUp, 1e-4f);  // about its own up
}

}  // namespace
}  // namespace game
