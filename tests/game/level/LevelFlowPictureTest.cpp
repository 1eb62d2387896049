// Pictures of a level's heads-up display, drawn offscreen: the texts are on screen, where their
// widgets are, in their colours and at their laid-out widths.
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/TextFeedbackManager.h"
#include "game/level/UIController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace game {
namespace {

using ColorTest = std::function<bool(const engine::Color&)>;

// The colour tests are ranges, not exact values, so pixels slightly blended with the background
// still count.
const ColorTest White = [](const engine::Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
// The cap on blue keeps white pixels out, and the floor on green separates gold from Red, which
// needs green below 0.5.
const ColorTest Gold = [](const engine::Color& c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.95f && c.b < 0.55f; };
const ColorTest Red = [](const engine::Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; };
// Blue is left free; the low red is what rules out white and gold.
const ColorTest Green = [](const engine::Color& c) { return c.g > 0.6f && c.r < 0.4f; };

class LevelFlowPictureTest : public ::testing::Test {
protected:
    LevelFlowPictureTest() { world.UseBuildList(); }

    // The picture goes through a PNG file, overwritten on each call, and replaces the one that
    // Pixels reads. The ASSERT macros need a void function, and a failure in one leaves this
    // function but not the calling test.
    void TakePicture() {
        auto* render = world.Engine().GetSystem<engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
        std::filesystem::path file = world.DataFolder() / "picture.png";
        ASSERT_TRUE(render->Screenshot(file));
        ASSERT_TRUE(picture.LoadImage(file));
    }

    /// The object of the active scene at a path of names ("HUD/Top Bar/Kills").
    engine::SceneObject& Find(const std::string& path) {
        // Splits at the first slash: "HUD/Top Bar/Kills" looks up the root "HUD" and then "Top
        // Bar/Kills" below it. A path without a slash names a root object, as substr then takes
        // the whole string.
        size_t slash = path.find('/');
        engine::SceneObject* root = world.ActiveScene().Find(path.substr(0, slash));
        if (root && slash != std::string::npos) {
            engine::Transform* below = root->GetTransform().Find(path.substr(slash + 1));
            root = below ? &below->GetSceneObject() : nullptr;
        }
        EXPECT_NE(root, nullptr) << path;
        return *root;
    }

    struct Found {
        int count = 0;
        // The bounds start inverted, so the first matching pixel sets both.
        int minX = 1 << 30, maxX = -1;
        // Both ends are included: columns 10 to 14 are 5 wide. With no match the result is a huge
        // negative number, which fails the width checks.
        int Width() const { return maxX - minX + 1; }
    };
    /// The pixels of a colour inside an object's rectangle, and how wide they spread.
    Found Pixels(engine::SceneObject& object, const ColorTest& test) {
        engine::Rect rect = object.GetComponent<engine::RectTransform>()->ScreenRect();
        // The rectangle is cut to the picture, so a widget partly off screen never asks for a
        // pixel outside it. A left edge at -12.5 becomes column 0.
        const int left = std::max(0, static_cast<int>(rect.x));
        const int right = std::min(picture.Width(), static_cast<int>(rect.x + rect.width));
        const int bottom = std::max(0, static_cast<int>(rect.y));
        const int top = std::min(picture.Height(), static_cast<int>(rect.y + rect.height));
        Found found;
        // The spread is taken over all rows together, so gaps between letters do not shorten it;
        // it runs from the leftmost matching pixel to the rightmost.
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                if (test(picture.GetPixel(x, y))) {
                    ++found.count;
                    found.minX = std::min(found.minX, x);
                    found.maxX = std::max(found.maxX, x);
                }
        return found;
    }

    /// A label is drawn: its colour shows inside its rectangle across its laid-out width.
    void ExpectText(const std::string& path, const std::string& content, const ColorTest& color) {
        SCOPED_TRACE(path);
        engine::SceneObject& object = Find(path);
        auto& text = *object.GetComponent<engine::Text>();
        EXPECT_EQ(text.GetText(), content);
        Found found = Pixels(object, color);
        EXPECT_GT(found.count, 30);
        float scale = text.GetComponent<engine::RectTransform>()->GetCanvas()->ScaleFactor();
        // The preferred width is in canvas units and needs both the canvas scale and the label's
        // own scale to become pixels. A width of 100 at scales 1.5 and 1 gives 150 pixels.
        float width = text.PreferredSize().x * scale * text.GetTransform().LocalScale().x;
        // The margin grows with the label and has a fixed part for short ones such as "0": 150
        // pixels may be off by 0.12 * 150 + 4 = 22.
        EXPECT_NEAR(found.Width(), width, 0.12f * width + 4);
    }

    testing_support::TestWorld world{{.window = true}};
    engine::Texture2D picture;
};

TEST_F(LevelFlowPictureTest, ALevelShowsItsHealthKillsAndAnnouncementsThenTheEndPanels) {
    world.Engine().Scenes().LoadSceneNow(1);
    world.Frame();
    TextFeedbackManager::instance->AddTextFeedback("Next wave 1", 120, 2);
    // The announcement is given a second to appear, and the picture is taken while it is still up.
    world.RunSeconds(1);
    TakePicture();
    ExpectText("HUD/Top Bar/Kills Caption", "KILLS", [](const engine::Color& c) { return c.b > 0.7f && c.r > 0.55f; });
    ExpectText("HUD/Top Bar/Kills", "0", Gold);
    ExpectText("HUD/Banner/Message", "Next wave 1", White);
    engine::SceneObject& bar = Find("HUD/Top Bar/Health Frame/Health Bar");
    const engine::Rect barRect = bar.GetComponent<engine::RectTransform>()->ScreenRect();
    // At the start the bar is full, so red must cover more than nine tenths of its rectangle. The
    // rectangle is kept as the measure for the reduced bar below.
    EXPECT_GT(Pixels(bar, Red).count, 0.9f * barRect.width * barRect.height);

    UIController::instance->SetBaseHealthLeft(5);  // a third of 15
    // A frame runs between each change to the interface and its picture, so that the picture is
    // taken with the new state.
    world.Frame();
    TakePicture();
    EXPECT_NEAR(Pixels(bar, Red).Width(), barRect.width / 3, 3);

    UIController::instance->OnLevelWin();
    world.Frame();
    TakePicture();
    ExpectText("HUD/Win Panel/Card/Title", "Victory!", Gold);
    ExpectText("HUD/Win Panel/Card/Next Level Button/Label", "Next level", White);
    EXPECT_GT(Pixels(Find("HUD/Win Panel/Card/Next Level Button"), Green).count, 1000);

    // The defeat is shown in a newly loaded level, so the win panel opened above is not on screen
    // with it. The controller is fetched through instance again after the load.
    world.Engine().Scenes().LoadSceneNow(2);
    world.RunSeconds(1);
    UIController::instance->OnLevelLost();
    world.Frame();
    TakePicture();
    ExpectText("HUD/Lost Panel/Card/Title", "Defeat", Red);
    ExpectText("HUD/Lost Panel/Card/Retry Button/Label", "Retry", White);
}

}  // namespace
}  // namespace game
