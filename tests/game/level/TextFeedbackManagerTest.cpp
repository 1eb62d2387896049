// Announcements on the game's heads-up display: queued, one at a time, faded in and out.
#include "engine/scene/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/TextFeedbackManager.h"
#include "game/units/EnemyWave.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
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
    };
    /// Runs `seconds` and notes each message as it comes on screen.
    std::vector<Shown> Watch(double seconds) {
        std::vector<Shown> shown;
        const double end = world.GameTime() + seconds;
        engine::Text& text = *manager->feedbackText;
        std::string current = text.GetText();
        while (world.GameTime() < end) {
            world.Frame();
            if (text.GetText() != current) {
                current = text.GetText();
                shown.push_back({current, world.GameTime(), text.FontSize});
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
    std::vector<Shown> shown = Watch(9);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Next wave 1");
    EXPECT_EQ(shown[1].text, "Next wave 2");
    EXPECT_EQ(shown[2].text, "New ball!");
    EXPECT_EQ(shown[2].fontSize, 100);
    const double frame = 1.0 / 60;
    EXPECT_NEAR(shown[0].at, queuedAt + frame, 1e-6) << "shown at the next update";
    // 0.2 fade-in + 2 on screen + 0.5 fade-out + 0.1 gap.
    EXPECT_NEAR(shown[1].at - shown[0].at, 2.8, frame + 1e-6);
    EXPECT_NEAR(shown[2].at - shown[1].at, 2.8, frame + 1e-6);
}

TEST_F(TextFeedbackManagerTest, AMessageFadesInGrowsWhileItStaysAndFadesOut) {
    engine::Text& text = *manager->feedbackText;
    engine::Panel& panel = *manager->feedbackPanelCG;
    manager->AddTextFeedback("Next wave 1", 120, 2);
    world.Frame();
    EXPECT_EQ(panel.Alpha, 0);
    world.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(panel.Alpha, 1);
    world.RunSeconds(1);
    float midway = text.GetTransform().LocalScale().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.1f);
    world.RunSeconds(1);
    EXPECT_NEAR(text.GetTransform().LocalScale().x, 1.1f, 1e-3);
    EXPECT_LT(panel.Alpha, 1);
    world.RunSeconds(0.5);
    EXPECT_EQ(panel.Alpha, 0);
    EXPECT_EQ(text.GetTransform().LocalScale().x, 1);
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

TEST_F(BossWaveAnnouncementTest, TheBossIsAnnouncedBeforeItsWaveLargerAndLonger) {
    std::vector<Shown> shown = Watch(8);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Boss Incoming!");
    EXPECT_EQ(shown[0].fontSize, 190);
    EXPECT_EQ(shown[1].text, "Next wave 1");
    EXPECT_EQ(shown[1].fontSize, 120);
    EXPECT_NEAR(shown[1].at - shown[0].at, 3.3, 1.0 / 60 + 1e-6);  // 2.5 on screen
    EXPECT_EQ(world.Engine().Summary().Values().value("waves", 0), 1);
}

}  // namespace
}  // namespace game
