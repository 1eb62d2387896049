// The engine's index of enabled components by type, read every frame in place of searches of
// the scenes: it must follow every way a component comes and goes.
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class Marker : public Component {};
class SpecialMarker : public Marker {};

class ComponentIndexTest : public ::testing::Test {
protected:
    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(ComponentIndexTest, FollowsSwitchingDeactivationDestructionAndDerivedTypes) {
    SceneObject& parent = world.CreateObject("Parent");
    Marker* early = parent.AddComponent<Marker>();
    // Asked for after `early` was enabled: the list starts with what is already on.
    const std::vector<Marker*>& markers = EnabledComponents<Marker>();
    EXPECT_THAT(markers, ElementsAre(early));

    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    SpecialMarker* special = child.AddComponent<SpecialMarker>();
    EXPECT_THAT(markers, ElementsAre(early, special));
    EXPECT_THAT(EnabledComponents<SpecialMarker>(), ElementsAre(special));

    early->SetEnabled(false);
    EXPECT_THAT(markers, ElementsAre(special));
    early->SetEnabled(true);
    EXPECT_THAT(markers, ElementsAre(special, early)) << "in the order they were switched on";

    parent.SetActive(false);  // the child goes inactive with it
    EXPECT_THAT(markers, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(markers, ElementsAre(early, special));

    Destroy(&child);
    world.Frame();
    EXPECT_THAT(markers, ElementsAre(early));
    EXPECT_THAT(EnabledComponents<SpecialMarker>(), IsEmpty());
}

TEST_F(ComponentIndexTest, TheMainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    SceneObject& side = world.CreateObject("Side");
    side.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged";

    SceneObject& first = world.CreateObject("First");
    first.SetTag("MainCamera");
    Camera* main = first.AddComponent<Camera>();
    SceneObject& second = world.CreateObject("Second");
    second.SetTag("MainCamera");
    Camera* spare = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);

    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), spare);
    second.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "the tag is read when asked";
    main->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), main);
}

}  // namespace
}  // namespace engine
