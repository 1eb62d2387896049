// The --fps overlay's figures: physics steps per frame, and the latency from a key press to the
// first physics step that moves a flipper.
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FpsOverlay.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Swings its kinematic body while the space key is held.
class KeyFlipper : public Component {
public:
    void FixedUpdate() override {
        if (!Input::GetKey(KeyCode::Space)) return;
        angle += 5;
        GetComponent<Rigidbody>()->MoveRotation(Quaternion::Euler(0, angle, 0));
    }
    float angle = 0;
};

}  // namespace

TEST(FpsOverlay, CountsStepsAndMeasuresPressToFlipperLatency) {
    testing_support::TestWorld world({.registerGame = false});
    auto* overlay = world.Engine().AddSystem(std::make_unique<FpsOverlay>(world.Engine()));
    SceneObject& flipper = world.CreateObject("Flipper");
    flipper.SetTag("Flipper");
    flipper.AddComponent<BoxCollider>();
    flipper.AddComponent<Rigidbody>()->SetIsKinematic(true);
    flipper.AddComponent<KeyFlipper>();
    world.Frame(3);
    ASSERT_EQ(overlay->Lines().size(), 3u);
    // 1/60 s frames at a 1/500 s step: 8 or 9 steps a frame.
    EXPECT_TRUE(overlay->Lines()[1] == "physics steps 8" || overlay->Lines()[1] == "physics steps 9") << overlay->Lines()[1];
    EXPECT_EQ(overlay->Lines()[2], "press to flipper: -");

    world.Engine().GetSystem<InputSystem>()->InjectKey(KeyCode::Space, true);
    world.Frame(2);
    const std::string& latency = overlay->Lines()[2];
    ASSERT_EQ(latency.rfind("press to flipper ", 0), 0u) << latency;
    EXPECT_NE(latency, "press to flipper: -");
    EXPECT_EQ(latency.substr(latency.size() - 3), " ms");
}
