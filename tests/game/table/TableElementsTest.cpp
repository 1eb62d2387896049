// The per-element counts of the run summary: elements registered under their paths, the same
// path made unique, entries that outlive their elements and are taken again by the same path,
// and what reaches each kind of element.
#include "game/table/Destroyable.h"
#include "game/table/MovingPaddle.h"
#include "game/table/TableElements.h"
#include "tests/game/table/TableFixture.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

class TableElementsTest : public TableFixture {
protected:
    // A prop at x under "Table/Props": a trigger the ball rolls through.
    Destroyable& Prop(float x, const std::string& name = "Crate") {
        SceneObject& prop = Trigger(name, {x, 0.5f, 0}, {1, 1, 1});
        prop.GetTransform().SetParent(&Props().GetTransform(), true);
        return *prop.AddComponent<Destroyable>();
    }

    SceneObject& Props() {
        if (!_props) {
            _props = &Object("Props", {});
            _props->GetTransform().SetParent(&Object("Table", {}).GetTransform(), true);
        }
        return *_props;
    }

    TableElements& Registry() { return *world.Engine().GetSystem<TableElements>(); }

    nlohmann::json Written() {
        nlohmann::json summary = nlohmann::json::object();
        Registry().WriteTo(summary);
        return summary;
    }

private:
    SceneObject* _props = nullptr;
};

TEST_F(TableElementsTest, ElementsAreNamedByTheirPathsAndTheSamePathIsMadeUnique) {
    Prop(0);
    Prop(5);
    Prop(10, "Barrel");
    world.Frame();
    const nlohmann::json written = Written();
    EXPECT_EQ(written["elements"],
              (nlohmann::json{{"Table/Props/Crate", 0}, {"Table/Props/Crate (2)", 0}, {"Table/Props/Barrel", 0}}));
    EXPECT_EQ(written["elementsUnreached"], 3);
}

TEST_F(TableElementsTest, ASmashedPropIsCountedOnceAndItsEntryOutlivesIt) {
    Prop(0);
    Prop(5);
    Ball({0, 0.5f, -3}, {0, 0, 10});
    world.RunSeconds(1);
    ASSERT_EQ(Props().GetTransform().ChildCount(), 1) << "the prop the ball went through is gone";
    const nlohmann::json written = Written();
    EXPECT_EQ(written["elements"], (nlohmann::json{{"Table/Props/Crate", 1}, {"Table/Props/Crate (2)", 0}}));
    EXPECT_EQ(written["elementsUnreached"], 1);
}

TEST_F(TableElementsTest, AnElementEnabledAgainOrPlacedAgainAtAFreedPathKeepsItsEntry) {
    Destroyable& first = Prop(0);
    Prop(5);
    first.GetSceneObject().SetActive(false);
    first.GetSceneObject().SetActive(true);
    ASSERT_EQ(Registry().Elements().size(), 2u);
    Ball({0, 0.5f, -3}, {0, 0, 10});
    world.RunSeconds(1);

    // The level loaded again: a new prop at the smashed one's path counts on in its entry.
    Prop(0);
    Ball({0, 0.5f, -3}, {0, 0, 10});
    world.RunSeconds(1);
    EXPECT_EQ(Written()["elements"], (nlohmann::json{{"Table/Props/Crate", 2}, {"Table/Props/Crate (2)", 0}}));
}

TEST_F(TableElementsTest, TheSlidingFlippersStrokeReachesABallWaitingInFrontOfIt) {
    SceneObject& paddle = Object("Kicker", {0, 0.75f, 0});
    paddle.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    paddle.AddComponent<engine::BoxCollider>();
    auto* kicker = paddle.AddComponent<MovingPaddle>();
    kicker->MoveDistance = 2;
    SceneObject& ball = Ball({0, 0.75f, 1.6f});
    world.Frame();
    ASSERT_EQ(Written()["elements"], (nlohmann::json{{"Kicker", 0}})) << "nothing touches it yet";

    kicker->OnPaddleUse(true);
    world.RunSeconds(0.5);
    EXPECT_GT(Position(ball).z, 3) << "struck";
    EXPECT_EQ(Written()["elements"], (nlohmann::json{{"Kicker", 1}}));
}

}  // namespace
}  // namespace game
