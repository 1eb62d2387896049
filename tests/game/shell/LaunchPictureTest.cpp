// Pictures of the launch screen, drawn offscreen: the title and the buttons inside the picture,
// the level about to be played, and behind them the table itself with soldiers marching under
// a drifting camera, not a flat block of colour. With SIEGEBALL_PICTURES=DIR the picture is
// kept there (docs/images/launch.png).
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelLoader.h"
#include "game/shell/LaunchMenu.h"
#include "game/shell/SettingsMenu.h"
#include "tests/support/TestWorld.h"
#include "tests/support/picture/ScreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using testing_support::ColorTest;
using testing_support::CountPixels;
using testing_support::ScreenRect;
using testing_support::TextInk;

// Renders the launch scene to a PNG, reads it back and judges it by counting pixels. The colour
// tests sort pixels by channel, ScreenRect and TextInk say where to look, and the fixture's
// helpers check that things fit, how varied an area is and how much two pictures differ.
// TakePicture has to fill the fixture's picture first, because the other checks measure against
// it. The thresholds are loose, so small changes in lighting or layout do not break the tests.
const ColorTest White = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
const ColorTest Gold = [](const Color& c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.95f && c.b < 0.55f; };
// Absolute limits, meant for the bright button; blue is left out of the test.
const ColorTest Green = [](const Color& c) { return c.g > 0.6f && c.r < 0.4f; };
// Compares the channels with each other, so dim grass counts too: (0.2, 0.3, 0.15) passes here but
// is too dark for Green.
const ColorTest Grass = [](const Color& c) { return c.g > c.r + 0.08f && c.g > c.b + 0.08f; };

class LaunchPictureTest : public ::testing::Test {
protected:
    LaunchPictureTest() {
        // The build list has to be in place first, since the next line loads the launch scene by
        // its index, 0.
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow(0);
        world.Frame(3);
        // The screen as a player who has not chosen yet sees it: the hand-over to the level waits.
        engine::FindObjectOfType<LevelLoader>()->Hold();
    }

    // The picture comes back through a parameter because the ASSERT macros work only in functions
    // that return void.
    void TakePicture(engine::Texture2D& picture, const std::string& name) {
        std::filesystem::path file = world.DataFolder() / name;
        ASSERT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
        ASSERT_TRUE(picture.LoadImage(file));
        // The copy overwrites an older picture of the same name. The folder must already exist, as
        // copy_file throws when it cannot write there.
        if (const char* keep = std::getenv("SIEGEBALL_PICTURES"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
    }
    // The path is relative to the canvas, with slashes for deeper children, as in "Play
    // Button/Label".
    engine::SceneObject& Find(const std::string& path) {
        engine::Transform* found = world.ActiveScene().Find("Launch Canvas")->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    // Measures against the fixture's own picture, so that one must have been taken before this is
    // called.
    void ExpectInside(const Rect& rect, const std::string& what) {
        EXPECT_GE(rect.x, 0) << what;
        EXPECT_GE(rect.y, 0) << what;
        EXPECT_LE(rect.x + rect.width, picture.Width()) << what;
        EXPECT_LE(rect.y + rect.height, picture.Height()) << what;
    }
    /// Colours (to a sixteenth) of a band of rows: a flat block has one or two.
    static size_t Shades(const engine::Texture2D& picture, int fromRow, int toRow) {
        std::set<int> seen;
        // Looks at every second row and column, a quarter of the pixels, which is plenty to tell a
        // scene from a flat block.
        for (int y = fromRow; y < toRow; y += 2)
            for (int x = 0; x < picture.Width(); x += 2) {
                const Color c = picture.GetPixel(x, y);
                // Packs the three channels, each cut to 0..15, into one number of four bits
                // apiece. The colour (1, 0.5, 0) becomes 15 * 256 + 7 * 16 + 0 = 3952.
                seen.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 + static_cast<int>(c.b * 15));
            }
        return seen.size();
    }
    static int Differing(const engine::Texture2D& a, const engine::Texture2D& b, const Rect& rect) {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                // Adds up the change over the three channels: 0.04 in each makes 0.12 and counts,
                // 0.03 in each makes 0.09 and does not. Slight shimmer is ignored this way.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++count;
            }
        return count;
    }

    testing_support::TestWorld world{{.window = true}};
    engine::Texture2D picture;
};

TEST_F(LaunchPictureTest, TheTitleAndThePlayButtonStandOverALiveTable) {
    TakePicture(picture, "launch.png");
    engine::SceneObject& title = Find("Title");
    EXPECT_EQ(title.GetComponent<engine::Text>()->GetText(), "SIEGEBALL");
    ExpectInside(TextInk(title), "the title");
    EXPECT_GT(CountPixels(picture, TextInk(title), Gold), 2000) << "large and gold";
    // Rows are counted from the bottom of the picture, so a large y means near the top.
    EXPECT_GT(TextInk(title).y, 0.7f * picture.Height()) << "at the top";

    engine::SceneObject& play = Find("Play Button");
    ExpectInside(ScreenRect(play), "the play button");
    // Asks for 60 percent of the button's rectangle, which leaves room for the white label and the
    // edges.
    EXPECT_GT(CountPixels(picture, ScreenRect(play), Green), 0.6f * ScreenRect(play).width * ScreenRect(play).height);
    EXPECT_GT(CountPixels(picture, TextInk(Find("Play Button/Label")), White), 60);
    EXPECT_EQ(Find("Level Badge/Level Number").GetComponent<engine::Text>()->GetText(), "Level 1");
    EXPECT_GT(CountPixels(picture, TextInk(Find("Level Badge/Level Number")), White), 200);
    for (const char* button : {"Levels Button", "Settings Button"}) ExpectInside(ScreenRect(Find(button)), button);

    // Between the title and the buttons the table shows through: its grass in many shades.
    const Rect window{0, 0.42f * picture.Height(), static_cast<float>(picture.Width()), 0.24f * picture.Height()};
    // The band runs from 42 to 66 percent of the height, between title and buttons; at least 30
    // percent of it has to look like grass.
    EXPECT_GT(CountPixels(picture, window, Grass), 0.3f * window.width * window.height);
    EXPECT_GT(Shades(picture, static_cast<int>(window.y), static_cast<int>(window.y + window.height)), 40u);
    // Under the dimmed buttons too, nothing is a flat block.
    EXPECT_GT(Shades(picture, 0, picture.Height() / 3), 20u);

    world.RunSeconds(2);
    engine::Texture2D later;
    TakePicture(later, "launch-later.png");
    // Compares only the open band, so the difference has to come from the table and not from the
    // title or the buttons.
    EXPECT_GT(Differing(picture, later, window), 500) << "the soldiers march and the camera drifts";
}

TEST_F(LaunchPictureTest, TheSettingsPanelWithItsEffectsDetailRowFitsThePicture) {
    engine::FindObjectOfType<LaunchMenu>()->OpenSettings();
    // The panel needs a frame after opening before it is laid out and can be drawn into the
    // picture.
    world.Frame();
    TakePicture(picture, "settings.png");
    engine::Transform& panel = SettingsMenu::instance->Panel->GetTransform();
    ExpectInside(ScreenRect(panel.Find("Card")->GetSceneObject()), "the settings card");
    engine::SceneObject& value = panel.Find("Card/Effects Detail Value")->GetSceneObject();
    EXPECT_EQ(value.GetComponent<engine::Text>()->GetText(), "Full");
    EXPECT_GT(CountPixels(picture, TextInk(value), White), 60);
    engine::SceneObject& caption = panel.Find("Card/Effects Detail Caption")->GetSceneObject();
    // Takes the ink of the caption, not its rectangle, because the rectangle may be wider than the
    // words and says nothing about a real overlap.
    const Rect captionInk = TextInk(caption), quieter = ScreenRect(panel.Find("Card/Effects Detail Quieter")->GetSceneObject());
    EXPECT_LT(captionInk.x + captionInk.width, quieter.x) << "the caption ends before the button";
}

}  // namespace
}  // namespace game
