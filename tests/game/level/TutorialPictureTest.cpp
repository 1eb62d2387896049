// Pictures of the first level's tutorial, drawn offscreen, stage by stage as a player meets it:
// the throw lesson with the ball still in sight on the slingshot, the flipper lesson with both
// corners lit, the points of attention, and BOOM explained as the first wave arrives. The
// player's own input (a drag on the slingshot, the flipper key) moves it on.
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/TutorialManager.h"
#include "game/table/BallsManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using ColorTest = std::function<bool(const Color&)>;

const ColorTest White = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
const ColorTest Gold = [](const Color& c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.95f && c.b < 0.55f; };
const ColorTest Salmon = [](const Color& c) { return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b > 0.3f && c.b < 0.6f; };
const ColorTest Cream = [](const Color& c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.5f && c.b < 0.8f; };
const ColorTest Red = [](const Color& c) { return c.r > 0.75f && c.g < 0.45f && c.b < 0.4f; };

class TutorialPictureTest : public ::testing::Test {
protected:
    TutorialPictureTest() {
        world.UseBuildList();
        EXPECT_NE(world.Engine().Scenes().LoadSceneNow("Level_01"), nullptr);
        for (int frame = 0; frame < 120 && !BallsManager::instance->newBall; ++frame) world.Frame();
    }

    void TakePicture() {
        std::filesystem::path file = world.DataFolder() / "tutorial.png";
        ASSERT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
        ASSERT_TRUE(picture.LoadImage(file));
    }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* root = world.ActiveScene().Find("Tutorial");
        engine::Transform* below = root ? root->GetTransform().Find(path) : nullptr;
        EXPECT_NE(below, nullptr) << path;
        return below->GetSceneObject();
    }
    /// Pixels of a colour inside a screen rectangle.
    int Count(engine::Rect rect, const ColorTest& test) {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(rect.y)); y < std::min(picture.Height(), static_cast<int>(rect.y + rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x)); x < std::min(picture.Width(), static_cast<int>(rect.x + rect.width)); ++x)
                if (test(picture.GetPixel(x, y))) ++count;
        return count;
    }
    /// A label is on screen: its text, in its colour, inside its rectangle.
    void ExpectText(const std::string& path, const std::string& start, const ColorTest& color) {
        SCOPED_TRACE(path);
        engine::SceneObject& label = Find(path);
        EXPECT_TRUE(label.ActiveInHierarchy());
        EXPECT_EQ(label.GetComponent<engine::Text>()->GetText().rfind(start, 0), 0u);
        EXPECT_GT(Count(label.GetComponent<engine::RectTransform>()->ScreenRect(), color), 60);
    }
    /// The square of pixels round a point of the table.
    engine::Rect Around(const Vector3& world, float halfSize) {
        Vector2 p = engine::Camera::Main()->WorldToScreenPoint(world).XY();
        return {p.x - halfSize, p.y - halfSize, 2 * halfSize, 2 * halfSize};
    }
    Vector2 Pixel(const Vector3& at) { return engine::Camera::Main()->WorldToScreenPoint(at).XY(); }
    void Finger(engine::PointerPhase phase, const Vector2& pixel) {
        engine::Input::System().InjectPointer({0, phase, pixel});
        world.Frame();
    }

    testing_support::TestWorld world{{.window = true}};
    engine::Texture2D picture;
};

TEST_F(TutorialPictureTest, EachStageShowsItsLessonWithoutHidingWhatThePlayerMustTouch) {
    TutorialManager& tutorial = *TutorialManager::instance;
    engine::SceneObject& ball = *BallsManager::instance->newBall;
    const Vector3 rest = ball.GetTransform().Position();

    // The throw lesson, the hand pulling back below the ball, which stays in sight.
    world.RunSeconds(1.2);
    TakePicture();
    ExpectText("Lesson/Screen/Throw Card/Title", "Launch the ball", Gold);
    ExpectText("Lesson/Screen/Throw Card/Body", "Put your finger on the ball", White);
    const Vector3 hand = Find("Lesson/Throw Hand/Hand/Picture").GetTransform().Position();
    EXPECT_LT(hand.z, rest.z) << "the hand is below the ball";
    EXPECT_GT(Count(Around(hand, 30), White), 150) << "the hand";
    const Color ballColour = picture.GetPixel(static_cast<int>(Pixel(rest).x), static_cast<int>(Pixel(rest).y));
    EXPECT_GT(ballColour.r, 0.6f) << "the ball on the slingshot " << ballColour;
    EXPECT_GT(ballColour.b, 0.6f) << ballColour;
    EXPECT_FALSE(Find("Lesson/Screen/Corners").ActiveSelf());

    // A real throw: the ball is frozen up the table and the flipper lesson comes up.
    Finger(engine::PointerPhase::Down, Pixel(rest));
    for (int step = 1; step <= 10; ++step) Finger(engine::PointerPhase::Move, Pixel(rest + Vector3(0, 0, -0.4f * step)));
    Finger(engine::PointerPhase::Up, Pixel(rest + Vector3(0, 0, -4)));
    world.RunSeconds(1);
    ASSERT_EQ(tutorial.Stage(), TutorialManager::FLIPPER_STAGE);
    TakePicture();
    ExpectText("Lesson/Screen/Flipper Card/Title", "Now the flippers", Gold);
    ExpectText("Lesson/Screen/Corners/Left/Label", "HOLD HERE", Cream);
    ExpectText("Lesson/Screen/Corners/Right/Label", "HOLD HERE", Cream);
    EXPECT_FALSE(Find("Lesson/Screen/Throw Card").ActiveSelf());

    // Four flips with the key: the overlay fades and the points of attention show.
    for (int flip = 0; flip < 4; ++flip) {
        engine::Input::System().InjectKey(engine::KeyCode::LeftArrow, true);
        world.Frame(3);
        engine::Input::System().InjectKey(engine::KeyCode::LeftArrow, false);
        world.Frame(3);
    }
    ASSERT_EQ(tutorial.Stage(), TutorialManager::FINISHED);
    world.RunSeconds(1);
    TakePicture();
    EXPECT_FALSE(Find("Lesson/Screen").ActiveSelf()) << "faded out";
    ExpectText("Points Of Attention/Screen/Enemy Label/Text", "▲  The enemy comes from here", Salmon);
    ExpectText("Points Of Attention/Screen/Base Label/Text", "▼  Protect your chest!", Gold);
    EXPECT_GT(Count(Around({-9, 0.3f, 59.5f}, 35), Red), 100) << "the ring round a spawn point";

    // BOOM explained as the first wave comes.
    world.RunSeconds(6);
    EXPECT_TRUE(tutorial.LevelStarted());
    TakePicture();
    ExpectText("Points Of Attention/Screen/Boom Hint/Explanation/Text", "Here they come!", White);
    EXPECT_FALSE(Find("Points Of Attention/Screen/Enemy Label").ActiveSelf());
}

}  // namespace
}  // namespace game
