// Announcements on the game's heads-up display: queued, one at a time, on a banner that slides in
// and fades out, the boss's on a banner of its own.
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/level/LevelManager.h"
#include "game/level/TextFeedbackManager.h"
#include "game/units/EnemyWave.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

class TextFeedbackManagerTest : public LevelFixture {
protected:
    // By default the first table without its battle, so no wave announcement joins the queue.
    explicit TextFeedbackManagerTest(const char* scene = "TableTest") {
        scenes.LoadSceneNow(scene);
        world.Frame();
        manager = TextFeedbackManager::instance.Get();
    }

    struct Shown {
        std::string text;
        double at;
        float fontSize;
        bool boss;
    };
    /// Runs `seconds` and notes each message as it comes on screen, on either banner.
    std::vector<Shown> Watch(double seconds) {
        std::vector<Shown> shown;
        const double end = world.GameTime() + seconds;
        engine::Panel* current = nullptr;
        float alpha = 0;
        while (world.GameTime() < end) {
            world.Frame();
            for (auto [text, panel] : {std::pair{manager->feedbackText.Get(), manager->feedbackPanelCG.Get()},
                                       {manager->bossFeedbackText.Get(), manager->bossFeedbackPanelCG.Get()}}) {
                // A message comes when a banner starts sliding in: its alpha rises from nothing.
                if (panel->Alpha > 0 && (panel != current || alpha == 0) && panel->Alpha < 1) {
                    shown.push_back({text->GetText(), world.GameTime(), text->FontSize, panel == manager->bossFeedbackPanelCG.Get()});
                    current = panel;
                }
                if (panel == current) alpha = panel->Alpha;
            }
        }
        return shown;
    }

    TextFeedbackManager* manager = nullptr;
};

TEST_F(TextFeedbackManagerTest, MessagesQueuedInOneFrameFollowEachOtherATenthAfterEachHasFadedOut) {
    manager->AddTextFeedback("Next wave 1", 120, 2);
    manager->AddTextFeedback("Next wave 2", 120, 2);
    manager->AddTextFeedback("New ball!", 100, 1);
    EXPECT_TRUE(world.Log().Contains("AddTextFeedback Next wave 2"));

    const double queuedAt = world.GameTime();
    std::vector<Shown> shown = Watch(6);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Next wave 1");
    EXPECT_EQ(shown[1].text, "Next wave 2");
    EXPECT_EQ(shown[2].text, "New ball!");
    EXPECT_FLOAT_EQ(shown[0].fontSize, 120 * manager->FontScale) << "the banner's share of the size asked";
    EXPECT_FLOAT_EQ(shown[2].fontSize, 100 * manager->FontScale);
    const double frame = 1.0 / 60;
    // Put on the banner at the next update; its alpha rises from the frame after.
    EXPECT_NEAR(shown[0].at, queuedAt + 2 * frame, 1e-6);
    // 0.15 slide in + 0.6 of the 2 seconds asked + 0.2 fade out + 0.1 gap: about a second and a half.
    EXPECT_NEAR(manager->OnScreenTime(2), 1.55, 1e-5);
    EXPECT_NEAR(shown[1].at - shown[0].at, 1.65, frame + 1e-6);
    EXPECT_NEAR(shown[2].at - shown[1].at, 1.65, frame + 1e-6);
}

TEST_F(TextFeedbackManagerTest, ABannerSlidesDownFromUnderTheTopBarStaysAndFadesOutBackInPlace) {
    engine::Panel& panel = *manager->feedbackPanelCG;
    auto& rect = *panel.GetComponent<engine::RectTransform>();
    const engine::Vector2 rest = rect.AnchoredPosition;
    manager->AddTextFeedback("Next wave 1", 120, 2);
    world.Frame();
    EXPECT_LT(panel.Alpha, 0.5f);
    EXPECT_GT(rect.AnchoredPosition.y, rest.y + 0.5f * rect.SizeDelta.y) << "still mostly under the bar";
    world.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(panel.Alpha, 1);
    EXPECT_EQ(rect.AnchoredPosition, rest);
    world.RunSeconds(1.2);
    EXPECT_GT(panel.Alpha, 0);
    EXPECT_LT(panel.Alpha, 1) << "fading";
    world.RunSeconds(0.2);
    EXPECT_EQ(panel.Alpha, 0);
    EXPECT_EQ(rect.AnchoredPosition, rest);
}

// The first level with only its boss wave, which the level spawns as its first enemy wave.
class BossWaveAnnouncementTest : public TextFeedbackManagerTest {
protected:
    BossWaveAnnouncementTest() : TextFeedbackManagerTest("Level_01") {
        LevelManager& level = *LevelManager::instance;
        level.TutorialLevel = false;  // the waves on their clock from the start, without the lesson
        std::erase_if(level.Waves, [](const engine::Ref<EnemyWave>& wave) { return !wave->BossWave; });
        EnemyWave& boss = *level.Waves.at(0);
        boss.WaveTime = 0;
        EXPECT_TRUE(boss.showFeedbackWithThisWave);
    }
};

TEST_F(BossWaveAnnouncementTest, TheBossIsAnnouncedOnItsOwnBannerBeforeItsWaveLargerAndLonger) {
    const engine::Font& font = engine::UISystem::Find()->GetFont();
    const size_t glyphs = font.GlyphCount();
    std::vector<Shown> shown = Watch(5);
    EXPECT_EQ(font.GlyphCount(), glyphs) << "the level's announcements were made ready at its start";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Boss Incoming!");
    EXPECT_TRUE(shown[0].boss);
    EXPECT_GT(shown[0].fontSize, shown[1].fontSize);
    EXPECT_EQ(shown[1].text, "Next wave 1");
    EXPECT_FALSE(shown[1].boss);
    EXPECT_NEAR(shown[1].at - shown[0].at, 1.95, 1.0 / 60 + 1e-6);  // 0.6 of 2.5 seconds between the slide and the fade
    EXPECT_EQ(world.Engine().Summary().Values().value("waves", 0), 1);
}

}  // namespace
}  // namespace game
