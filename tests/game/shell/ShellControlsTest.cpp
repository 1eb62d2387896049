// The keys that work anywhere, the controller and "press a key" rebinding, in a real level.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/AudioManager.h"
#include "game/shell/MusicPlayer.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/SettingsMenu.h"
#include "game/table/InputManager.h"
#include "game/table/TableCounters.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <tuple>

namespace game {
namespace {

using engine::KeyCode;

// Gtest builds this fixture afresh for each test, so each starts in a newly loaded Level_02 with
// the shell in place, and a binding, volume or mute set in one test reaches the next only if it is
// stored outside the fixture.
class ShellControlsTest : public ::testing::Test {
protected:
    ShellControlsTest() {
        // Put in the preferences before the level loads. Later tests read "Level" back from the
        // file to show that saving a setting keeps the values already there.
        run.world.Engine().Prefs().SetInt("Level", 2);
        EXPECT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
        run.world.Frame(5);
        InputManager::instance->IsThrowBall = false;  // a ball in play: the flippers answer
    }
    // The summary has no entry until something is counted, so a missing key reads as 0 and the
    // tests can compare before and after a tap.
    long Flips() { return run.world.Engine().Summary().Values().value(TableCounters::FLIPS, 0L); }
    // Opens the settings file anew on each call, so the checks see what was written to disk and
    // not what the shell holds in memory.
    engine::SettingsStore Saved() { return engine::SettingsStore(run.world.DataFolder() / "settings.json"); }

    ShellWorld run;
};

TEST_F(ShellControlsTest, AControllersShouldersAndTriggersWorkTheFlippers) {
    for (KeyCode button : {KeyCode::GamepadLeftShoulder, KeyCode::GamepadRightShoulder, KeyCode::GamepadLeftTrigger,
                           KeyCode::GamepadRightTrigger}) {
        // Counted again for each button. Tap also lets the button go and runs a frame, so the next
        // one starts from rest and must add exactly one flip.
        const long before = Flips();
        run.Tap(button);
        EXPECT_EQ(Flips(), before + 1) << engine::KeyName(button);
    }
}

TEST_F(ShellControlsTest, AKeyBoundOnTheSettingsPanelWorksTheFlipperAndIsSaved) {
    run.Tap(KeyCode::Escape);
    PauseMenu::instance->OpenSettings();
    SettingsMenu& menu = *SettingsMenu::instance;
    ASSERT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.LeftFlipperLabel->GetText(), "LeftArrow / A");

    // Rebinding takes the next key pressed, so each call is followed by the tap that answers it.
    menu.RebindLeftFlipper();
    run.Tap(KeyCode::P);  // kept for the pause: refused, and the game stays paused
    EXPECT_TRUE(run.Paused());
    // rfind with position 0 looks for the text at the very start, so this reads as "starts with"
    // and leaves the rest of the hint free to change.
    EXPECT_EQ(menu.HintLabel->GetText().rfind("P is kept", 0), 0u) << menu.HintLabel->GetText();
    menu.RebindLeftFlipper();
    run.Tap(KeyCode::Z);
    EXPECT_EQ(menu.LeftFlipperLabel->GetText(), "Z");
    EXPECT_EQ(Saved().GetString("LeftFlipperKeys"), "Z");
    EXPECT_EQ(Saved().GetInt("Level"), 2);

    run.Tap(KeyCode::Escape);  // closes the settings
    EXPECT_FALSE(menu.IsOpen());
    run.Tap(KeyCode::Escape);  // resumes
    ASSERT_FALSE(run.Paused());
    // Z replaced the whole default pair, not just one of its keys: LeftArrow must leave this count
    // as it is, and Z must then raise it by one.
    const long before = Flips();
    run.Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Flips(), before);
    run.Tap(KeyCode::Z);
    EXPECT_EQ(Flips(), before + 1);
}

TEST_F(ShellControlsTest, TheEffectsDetailRowStepsThroughItsLevelsByItsButtonsIsAppliedAndIsSaved) {
    run.Tap(KeyCode::Escape);
    PauseMenu::instance->OpenSettings();
    SettingsMenu& menu = *SettingsMenu::instance;
    ASSERT_NE(menu.EffectsDetailLabel.Get(), nullptr);
    EXPECT_EQ(menu.EffectsDetailLabel->GetText(), "Full");
    engine::Transform& card = menu.Panel->GetTransform();
    // Presses the button component directly, with no pointer involved. A failed ASSERT leaves just
    // this lambda, not the test.
    auto press = [&](const char* name) {
        engine::Transform* button = card.Find(std::string("Card/") + name);
        ASSERT_NE(button, nullptr) << name;
        button->GetSceneObject().GetComponent<engine::Button>()->Press();
    };
    // Starting from Full, the steps give Reduced (0.5), then Minimal (0), then Minimal again
    // because the lowest level does not wrap round, then Reduced on the way up. Both numbers are
    // exact in binary, so plain equality is enough.
    for (auto [button, label, saved] : {std::tuple{"Effects Detail Quieter", "Reduced", 0.5f}, {"Effects Detail Quieter", "Minimal", 0.0f},
                                        {"Effects Detail Quieter", "Minimal", 0.0f}, {"Effects Detail Louder", "Reduced", 0.5f}}) {
        press(button);
        EXPECT_EQ(menu.EffectsDetailLabel->GetText(), label);
        EXPECT_EQ(Saved().GetFloat("EffectsDetail"), saved);
        EXPECT_EQ(run.world.Engine().GetSystem<engine::EffectsSystem>()->Detail(), saved) << "the effects follow it";
    }
    EXPECT_EQ(run.shell->Settings().EffectsDetail, 0.5f);
}

TEST_F(ShellControlsTest, MMutesAndF11SwitchesFullscreenAnywhereAndBothAreSaved) {
    run.Tap(KeyCode::M);
    EXPECT_TRUE(run.shell->Settings().Mute);
    // Alt stays down across both frames of the Return tap, which makes the chord. It has to be let
    // go afterwards or the later taps would run with Alt held.
    run.Key(KeyCode::LeftAlt, true);
    run.Tap(KeyCode::Return);
    run.Key(KeyCode::LeftAlt, false);
    EXPECT_TRUE(run.shell->Settings().Fullscreen);
    engine::SettingsStore saved = Saved();
    EXPECT_EQ(saved.GetInt("Mute"), 1);
    EXPECT_EQ(saved.GetInt("Fullscreen"), 1);
    EXPECT_EQ(saved.GetInt("Level"), 2);

    run.Tap(KeyCode::Escape);
    run.Tap(KeyCode::M);  // paused too
    run.Tap(KeyCode::F11);
    EXPECT_FALSE(run.shell->Settings().Mute);
    EXPECT_FALSE(run.shell->Settings().Fullscreen);
}

TEST_F(ShellControlsTest, ThePlayersVolumesScaleTheLevelsSound) {
    run.shell->SetEffectsVolume(0.5f);
    run.shell->SetAmbienceVolume(0.4f);
    AudioManager& audio = *AudioManager::instance;
    EXPECT_FLOAT_EQ(audio.sfxAS->Volume(), 0.5f);
    run.world.RunSeconds(3.2);  // the ambience has faded in
    EXPECT_FLOAT_EQ(audio.ambienceAs->Volume(), 0.4f);
    audio.UpdateEnemyPopulation(50);
    // At a population of 50 the battle ambience is expected at half the player's ambience volume:
    // 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(audio.battleAmbienceAs->Volume(), 0.2f);
}

TEST_F(ShellControlsTest, TheLevelsMusicPlaysAtThePlayersMusicVolumeAndOnThroughAPause) {
    ASSERT_TRUE(MusicPlayer::instance);
    auto* source = MusicPlayer::instance->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Divides the default music volume out of the source's volume to get the level's own share.
    // With a default of 0.8 and a source at 0.4, the share would be 0.5, and a player's volume of
    // 0.5 should then give 0.25. This holds only while the settings are still at their defaults,
    // so it comes before the first SetMusicVolume.
    const float authored = source->Volume() / GameSettings().MusicVolume;
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->PlaysWhilePaused());
    run.shell->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), authored * 0.5f);
    run.shell->SetMusicVolume(0);
    EXPECT_FLOAT_EQ(source->Volume(), 0);
}

}  // namespace
}  // namespace game
