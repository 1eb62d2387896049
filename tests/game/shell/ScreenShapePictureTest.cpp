// The table in windows of every shape: letterboxed in the game's 9:16 picture, it shows every
// wall, the tunnel and the teleport whole, and the HUD, the flipper corners and BOOM stay on
// the picture. Paused, the table under the pause panel stands still.
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/table/BallsManager.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

struct Shape {
    int width, height;
};

class ScreenShapePictureTest : public ::testing::TestWithParam<Shape> {
protected:
    ScreenShapePictureTest() : run({.window = true, .windowWidth = GetParam().width, .windowHeight = GetParam().height}) {
        EXPECT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
        for (int frame = 0; frame < 120 && !BallsManager::instance->newBall; ++frame) run.world.Frame();
        run.world.Frame(40);  // the level has faded in
    }

    engine::Texture2D TakePicture(const std::string& name) {
        std::filesystem::path file = run.world.DataFolder() / (name + ".png");
        EXPECT_TRUE(run.world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
        engine::Texture2D picture;
        EXPECT_TRUE(picture.LoadImage(file));
        return picture;
    }
    Vector2 Pixel(const Vector3& at) { return engine::Camera::Main()->WorldToScreenPoint(at).XY(); }
    engine::Rect ScreenRect(const std::string& path) {
        engine::SceneObject* object = nullptr;
        // Under the level's table prefab or the shared part it holds.
        for (engine::Transform* root : run.world.ActiveScene().Roots())
            for (const std::string& below : {path, "Table Level/" + path})
                if (engine::Transform* found = root->Find(below); found && !object) object = &found->GetSceneObject();
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }

    ShellWorld run;
};

bool Inside(Vector2 point, const engine::Texture2D& picture) {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(picture.Width()) && point.y < static_cast<float>(picture.Height());
}

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST_P(ScreenShapePictureTest, TheWholeTableAndTheControlsStayOnTheGamesPicture) {
    const engine::Texture2D picture = TakePicture("table");
    const float aspect = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
    EXPECT_NEAR(aspect, 9.0f / 16.0f, 0.01f) << picture.Width() << " x " << picture.Height();

    const Color wallBrown = *Color::FromHex("#6B4A2B");
    struct Seen {
        const char* what;
        Vector3 at;
    };
    // The side walls along their length, the top corners (the top wall lies under the HUD's top
    // bar), the inlane guides and the chute's walls; then the tunnel and the teleport.
    const Seen walls[] = {{"left wall", {-20.5f, 2, 8}},       {"left wall", {-20.5f, 2, 50}},
                          {"right wall", {20.5f, 2, 8}},       {"right wall", {20.5f, 2, 50}},
                          {"top left corner", {-16.6f, 2, 58.6f}}, {"top right corner", {16.6f, 2, 58.6f}},
                          {"left inlane guide", {-13.65f, 2, 10.3f}}, {"right inlane guide", {13.65f, 2, 10.3f}},
                          {"left chute wall", {-10.4f, 2, -1}}, {"right chute wall", {10.4f, 2, -1}}};
    for (const Seen& wall : walls) {
        SCOPED_TRACE(wall.what);
        const Vector2 at = Pixel(wall.at);
        ASSERT_TRUE(Inside(at, picture)) << at;
        const Color colour = picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(Near(colour, wallBrown, 0.2f)) << colour;
    }
    for (const Seen& part : {Seen{"tunnel", {-18.4f, 0, 40.4f}}, Seen{"teleport", {16.5f, 0, 28}}}) {
        EXPECT_TRUE(Inside(Pixel(part.at), picture)) << part.what;
    }
    // The interface within the picture.
    for (const char* path : {"HUD/Top Bar", "Table Controls/Left Flipper Button", "Table Controls/Right Flipper Button",
                             "Table Controls/Explode Button", "Pause Menu/Pause Button"}) {
        SCOPED_TRACE(path);
        const engine::Rect rect = ScreenRect(path);
        EXPECT_GE(rect.x, -0.5f);
        EXPECT_GE(rect.y, -0.5f);
        EXPECT_LE(rect.x + rect.width, static_cast<float>(picture.Width()) + 0.5f);
        EXPECT_LE(rect.y + rect.height, static_cast<float>(picture.Height()) + 0.5f);
        EXPECT_GT(rect.width, 0);
    }
}

TEST_P(ScreenShapePictureTest, EscapeShowsThePausePanelOverATableThatStandsStill) {
    run.Tap(engine::KeyCode::Escape);
    ASSERT_TRUE(run.Paused());
    // Game time stands still: frames (1/60 s of real time each) are what passes.
    run.world.Frame(30);  // the panel has faded in
    const engine::Texture2D first = TakePicture("paused-1");
    run.world.Frame(60);
    const engine::Texture2D second = TakePicture("paused-2");
    ASSERT_EQ(first.Width(), second.Width());
    int differing = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            if (!Near(first.GetPixel(x, y), second.GetPixel(x, y), 0.01f)) ++differing;
    EXPECT_EQ(differing, 0);
    // The panel's card is over the middle of the picture.
    const engine::Rect card = ScreenRect("Pause Menu/Pause Panel/Card");
    const Color middle = first.GetPixel(static_cast<int>(card.x + card.width / 2), static_cast<int>(card.y + 20));
    EXPECT_TRUE(Near(middle, *Color::FromHex("#1C2740"), 0.08f)) << middle;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapePictureTest,
                         ::testing::Values(Shape{443, 960}, Shape{540, 600}, Shape{1080, 1920}, Shape{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace game
