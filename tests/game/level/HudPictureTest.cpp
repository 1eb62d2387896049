// Pictures of a level's heads-up display, drawn offscreen: the top bar's texts are drawn inside
// the screen, apart from each other and from the pause button; announcements come on one line
// on a banner under the top bar, clear of the flippers and of the middle of the table; the boss
// has its own banner; the end panels read the level's numbers. With SIEGEBALL_PICTURES=DIR the
// pictures are kept there (docs/images holds the game's own).
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/TextFeedbackManager.h"
#include "game/level/UIController.h"
#include "game/table/RotatingPaddle.h"
#include "tests/support/TestWorld.h"
#include "tests/support/picture/ScreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using testing_support::ColorTest;
using testing_support::ScreenRect;
using testing_support::TextInk;

// Colours are told by ranges of their channels, on a scale from 0 to 1, and not by exact values.
// The four ranges do not meet: White needs blue above 0.85 where Gold stops at 0.55, Grey keeps
// red under 0.75, and Crimson keeps blue under 0.2. A pixel can therefore count for one of them at
// most.
const ColorTest White = [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
const ColorTest Gold = [](const Color& c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.95f && c.b < 0.55f; };
const ColorTest Crimson = [](const Color& c) { return c.r > 0.35f && c.r < 0.6f && c.g < 0.15f && c.b < 0.2f; };
const ColorTest Grey = [](const Color& c) { return c.b > 0.7f && c.r > 0.55f && c.r < 0.75f; };

// The comparisons are strict, so rectangles that share just an edge do not overlap: one from 0 to
// 10 and one starting at 10 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Tests bring the display into a state, run time so that it shows, take a picture and then check
// it. Labels and rectangles are read from the live scene while colours come from the saved
// picture, so the two agree only if nothing has moved since the picture was taken.
class HudPictureTest : public ::testing::Test {
protected:
    HudPictureTest() {
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow("Level_02");  // no lesson: the waves march at once
        world.RunSeconds(1);  // past the fade from black
        // Fetched after the level is loaded, since the instances come with its scene.
        ui = UIController::instance.Get();
        feedback = TextFeedbackManager::instance.Get();
    }

    // The picture goes out to a file and is read back, so the checks see what was really drawn. It
    // replaces the previous one, and later pixel counts refer to it. A failed ASSERT here leaves
    // this function and not the calling test.
    void TakePicture(const std::string& name) {
        std::filesystem::path file = world.DataFolder() / name;
        ASSERT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
        ASSERT_TRUE(picture.LoadImage(file));
        if (const char* keep = std::getenv("SIEGEBALL_PICTURES"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
    }

    // Paths start below the HUD root, so objects under other roots, such as the pause button, have
    // to be found another way.
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* hud = world.ActiveScene().Find("HUD");
        engine::Transform* below = hud ? hud->GetTransform().Find(path) : nullptr;
        EXPECT_NE(below, nullptr) << path;
        return below->GetSceneObject();
    }
    int Count(const Rect& rect, const ColorTest& test) { return testing_support::CountPixels(picture, rect, test); }

    /// A label reads `content` and its colour is drawn where its text lies.
    void ExpectText(const std::string& path, const std::string& content, const ColorTest& color) {
        SCOPED_TRACE(path);
        engine::SceneObject& label = Find(path);
        EXPECT_TRUE(label.ActiveInHierarchy());
        EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), content);
        // Matching text alone would also pass for a label that is covered or has the wrong colour;
        // more than 20 pixels of the right colour where the text lies shows that it can be seen.
        EXPECT_GT(Count(TextInk(label), color), 20);
    }

    /// Inside the picture, whole.
    static void ExpectOnScreen(const Rect& rect, const std::string& what) {
        // The picture is 540 by 960, and y grows upward, so a rectangle's y is its lower edge.
        EXPECT_GE(rect.x, 0) << what;
        EXPECT_GE(rect.y, 0) << what;
        EXPECT_LE(rect.x + rect.width, 540) << what;
        EXPECT_LE(rect.y + rect.height, 960) << what;
    }

    /// The banner on screen clears the flippers and the middle of the table, and its text is
    /// one line inside it.
    void ExpectBannerClear(const std::string& path, const std::string& textPath) {
        engine::SceneObject& banner = Find(path);
        const Rect rect = ScreenRect(banner);
        ExpectOnScreen(rect, path);
        // The banner's lower edge must lie above 672, which leaves the lower seven tenths of the
        // screen free for play.
        EXPECT_GT(rect.y, 0.7f * 960) << "above the middle of the table";
        EXPECT_LT(rect.height, 100) << "a slim banner";
        // Flippers live in the world and the banner on the screen, so each flipper's position is
        // projected through the camera before its height is compared with the banner's lower edge.
        for (RotatingPaddle* flipper : engine::FindObjectsOfType<RotatingPaddle>())
            EXPECT_LT(engine::Camera::Main()->WorldToScreenPoint(flipper->GetTransform().Position()).y, rect.y);
        engine::SceneObject& label = Find(textPath);
        const Rect ink = TextInk(label);
        ExpectOnScreen(ink, textPath);
        EXPECT_LE(ink.width, rect.width);
        // A font size of 60, for example, makes 30 pixels on screen, so the ink may be up to 45
        // high. Two lines would need about 60 and fail, while tall and hanging letters on one line
        // still fit.
        const float lineHeight = label.GetComponent<engine::Text>()->FontSize * 0.5f;  // screen px at half scale
        EXPECT_LT(ink.height, 1.5f * lineHeight) << "one line";
    }

    /// The top bar's texts and icon lie inside the picture, apart from each other and from the
    /// pause button.
    void ExpectTopBarApart() {
        std::vector<std::pair<std::string, Rect>> placed;
        for (const char* path : {"Top Bar/Base Caption", "Top Bar/Health Frame/Health Number", "Top Bar/Balls", "Top Bar/Level Number",
                                 "Top Bar/Wave Number", "Top Bar/Kills Caption", "Top Bar/Kills", "Top Bar/Breaches Caption", "Top Bar/Breaches"})
            placed.emplace_back(path, TextInk(Find(path)));
        // The icon has no text whose ink could be measured, so its whole rectangle stands for it.
        placed.emplace_back("Top Bar/Ball Icon", ScreenRect(Find("Top Bar/Ball Icon")));
        // The pause button sits under a root of its own, where Find does not look.
        engine::Transform* pause = world.ActiveScene().Find("Pause Menu")->GetTransform().Find("Pause Button");
        ASSERT_NE(pause, nullptr);
        for (size_t i = 0; i < placed.size(); ++i) {
            ExpectOnScreen(placed[i].second, placed[i].first);
            EXPECT_FALSE(Overlap(placed[i].second, ScreenRect(pause->GetSceneObject()))) << placed[i].first << " and the pause button";
            // Starting at i + 1 compares each pair once and nothing with itself: ten items give 45
            // pairs.
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << placed[i].first << " and " << placed[j].first;
        }
    }

    testing_support::TestWorld world{{.window = true}};
    // Holds the latest picture taken; after a change to the display, take a new one before
    // counting pixels again.
    engine::Texture2D picture;
    // Both point at objects of the loaded scene, which the fixture does not own. A test that loads
    // another scene has to fetch them again.
    UIController* ui = nullptr;
    TextFeedbackManager* feedback = nullptr;
};

TEST_F(HudPictureTest, TheTopBarShowsHealthBallsLevelWaveKillsAndBreachesApart) {
    world.RunSeconds(12);  // the first soldiers on their way
    feedback->AddTextFeedback("Next wave 2", 120, 2);
    // Gives the announcement time to come up, so that the picture shows it.
    world.RunSeconds(0.5);
    TakePicture("hud-battle.png");
    ExpectText("Top Bar/Base Caption", "BASE", Grey);
    ExpectText("Top Bar/Health Frame/Health Number", "15/15", White);
    ExpectText("Top Bar/Balls", "1", White);
    ExpectText("Top Bar/Level Number", "Level 2", Grey);
    ExpectText("Top Bar/Wave Number", "Wave 1/12", White);
    const ColorTest silver = [](const Color& c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; };
    EXPECT_GT(Count(ScreenRect(Find("Top Bar/Ball Icon")), silver), 200) << "the ball beside its count";
    ExpectText("Banner/Message", "Next wave 2", White);
    ExpectBannerClear("Banner", "Banner/Message");
    ExpectTopBarApart();

    // The widest texts of the campaign still keep apart.
    const int kills = std::stoi(ui->PointsTmp->GetText()), breaches = std::stoi(ui->BreachesTxt->GetText());
    // Two digits on both sides of each slash, and three for the kills, stretch the labels to the
    // widths that the overlap check is after.
    ui->SetBaseHealthLeft(12);
    ui->ShowProgress(10, 10, 10);
    // Sent as the messages that the display counts by, so the labels are filled by their normal
    // path and not written by the test.
    for (int i = 0; i < 120; ++i) Messenger<>::Broadcast(Message::OnEnemyDie);
    for (int i = 0; i < 45; ++i) Messenger<>::Broadcast(Message::OnEnemyReachedBase);
    // One frame lets the labels take up the new numbers before they are drawn.
    world.Frame();
    TakePicture("hud-widest.png");
    ExpectText("Top Bar/Health Frame/Health Number", "12/15", White);
    ExpectText("Top Bar/Wave Number", "Wave 10/10", White);
    ExpectText("Top Bar/Kills", std::to_string(120 + kills), Gold);
    ExpectText("Top Bar/Breaches", std::to_string(45 + breaches), [](const Color& c) { return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b < 0.6f; });
    ExpectTopBarApart();
}

TEST_F(HudPictureTest, ALongAnnouncementShrinksToOneLineOnTheBanner) {
    feedback->AddTextFeedback("The enemy brings its siege engines to the gate", 120, 2);
    world.RunSeconds(0.5);
    TakePicture("long.png");
    ExpectBannerClear("Banner", "Banner/Message");
    // The size asked for is 120 times the scale, so a smaller one proves that the text was shrunk
    // to fit. Without this, a banner wide enough for the full size would pass without the
    // shrinking being tested.
    EXPECT_LT(Find("Banner/Message").GetComponent<engine::Text>()->FontSize, 120 * feedback->FontScale);
    EXPECT_GT(Count(TextInk(Find("Banner/Message")), White), 200);
}

TEST_F(HudPictureTest, TheBossComesOnACrimsonBannerOfItsOwnBetweenSkulls) {
    ui->ShowBossIncomingPanel();
    world.RunSeconds(0.5);
    TakePicture("hud-boss.png");
    ExpectText("Boss Banner/Boss Message", "Boss Incoming!", Gold);
    ExpectBannerClear("Boss Banner", "Boss Banner/Boss Message");
    const Rect banner = ScreenRect(Find("Boss Banner"));
    // Text and skulls cover part of the banner, so three tenths of its area is enough: a banner of
    // 400 by 80 would need more than 9600 crimson pixels.
    EXPECT_GT(Count(banner, Crimson), 0.3f * banner.width * banner.height);
    for (const char* skull : {"Boss Banner/Left Skull", "Boss Banner/Right Skull"}) {
        const Rect rect = ScreenRect(Find(skull));
        // A skull does not fill its rectangle, so a quarter of the area in gold is taken as drawn.
        EXPECT_GT(Count(rect, Gold), 0.25f * rect.width * rect.height) << skull;
        EXPECT_FALSE(Overlap(rect, TextInk(Find("Boss Banner/Boss Message")))) << skull;
    }
    // The ordinary banner is hidden by its alpha, so that is what is checked here and not whether
    // the object is active.
    EXPECT_EQ(Find("Banner").GetComponent<engine::Panel>()->Alpha, 0) << "the ordinary banner stays away";
}

// A level staged to its end: kills, breaches and lost balls told as the game tells them.
class EndPanelPictureTest : public HudPictureTest {
protected:
    // Call this before the level is ended, so that the end panel finds the numbers in place. Kills
    // and breaches go through the messenger, while lost balls and health are told to the
    // controller directly.
    void Stage(int kills, int breaches, int ballsLost, int health) {
        for (int i = 0; i < kills; ++i) Messenger<>::Broadcast(Message::OnEnemyDie);
        for (int i = 0; i < breaches; ++i) Messenger<>::Broadcast(Message::OnEnemyReachedBase);
        for (int i = 0; i < ballsLost; ++i) ui->OnBallLost(nullptr);
        ui->SetBaseHealthLeft(health);
        // Setting the clock jumps ahead without running frames, so no soldier moves and the staged
        // counts stay as they are. One second plus 64 makes 65, shown as 1:05.
        world.SetGameTime(world.GameTime() + 64);  // "1:05" with the second the fixture ran
    }
    // Each number is looked up by its own row, so the tests stage values that differ from one
    // another; a panel that swapped two rows would then fail.
    void ExpectNumbers(const std::string& panel, const char* kills, const char* breaches, const char* balls) {
        ExpectText(panel + "/Card/Stats/Kills/Value", kills, White);
        ExpectText(panel + "/Card/Stats/Breaches/Value", breaches, White);
        ExpectText(panel + "/Card/Stats/Balls Lost/Value", balls, White);
        ExpectText(panel + "/Card/Stats/Time/Value", "1:05", White);
        ExpectText(panel + "/Card/Stats/Balls Lost/Label", "Balls lost", [](const Color& c) { return c.r > 0.7f && c.b > 0.8f; });
    }
};

TEST_F(EndPanelPictureTest, TheWinPanelShowsTheLevelsNumbersAndTwoStarsForTwoFifthsOfTheBase) {
    Stage(17, 2, 3, 6);  // 6 of 15: at least a third, under two thirds
    ui->OnLevelWin();
    // The panel is up after one more frame, and the picture is taken of that.
    world.Frame();
    TakePicture("hud-win.png");
    ExpectText("Win Panel/Card/Title", "Victory!", Gold);
    ExpectNumbers("Win Panel", "17", "2", "3");
    // One threshold serves both ways: an earned star must be gold over more than a fifth of its
    // rectangle, and an unearned one must not. With 6 of 15, or 0.4, the second star is earned and
    // the third is not.
    for (auto [star, earned] : {std::pair{"Star 1", true}, {"Star 2", true}, {"Star 3", false}}) {
        const Rect rect = ScreenRect(Find(std::string("Win Panel/Card/Stars/") + star));
        EXPECT_EQ(Count(rect, Gold) > 0.2f * rect.width * rect.height, earned) << star;
    }
    ExpectText("Win Panel/Card/Next Level Button/Label", "Next level", White);
}

TEST_F(EndPanelPictureTest, TheLostPanelShowsTheLevelsNumbersWithoutStars) {
    Stage(4, 9, 1, 0);
    ui->OnLevelLost();
    world.Frame();
    TakePicture("hud-lost.png");
    // Red is strong while green and blue stay under a half, which keeps white and gold letters
    // from counting: white has too much blue, and gold too much green.
    ExpectText("Lost Panel/Card/Title", "Defeat", [](const Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; });
    ExpectNumbers("Lost Panel", "4", "9", "1");
    // The lost panel has no stars object under its card at all, so the lookup gives null; hidden
    // or empty stars would fail here.
    EXPECT_EQ(Find("Lost Panel/Card").GetTransform().Find("Stars"), nullptr);
    ExpectText("Lost Panel/Card/Retry Button/Label", "Retry", White);
}

}  // namespace
}  // namespace game
