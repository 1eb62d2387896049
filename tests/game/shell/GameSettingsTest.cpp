// The player's settings in settings.json: they come back as saved, a bad value falls back to its
// default with a warning that names the file and the key, and the level counter is never touched.
#include "engine/log/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/shell/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::KeyCode;
using Action = GameSettings::Action;

// Checks how GameSettings travels to and from settings.json. A test writes the file or leaves it
// out, opens a SettingsStore on it and calls GameSettings::Load; changes made to the settings
// reach the file through Save. The fixture gives the test a temporary folder and captures the log,
// so the tests can also check that good or absent values stay silent and that a bad one warns
// once. Opening a second store on the same file stands for the next run of the game.
class GameSettingsTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files. The
    // folder is made here because opening an output stream does not create one.
    GameSettingsTest() : folder(fs::temp_directory_path() / ("siegeball-settings-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~GameSettingsTest() override { fs::remove_all(folder); }

    fs::path File() const { return folder / "settings.json"; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // store opens the file.
    void Write(const std::string& json) { std::ofstream(File()) << json; }

    fs::path folder;
    engine::LogCapture log;
};

TEST_F(GameSettingsTest, SavedSettingsComeBackInTheNextRunAndTheLevelCounterStaysAsItWas) {
    Write(R"({"Level": 12})");
    {
        engine::SettingsStore store(File());
        GameSettings settings = GameSettings::Load(store);
        settings.EffectsVolume = 0.3f;
        // Zero is a valid volume and must come back as 0, not be taken for a missing value and
        // replaced by the default 1.
        settings.AmbienceVolume = 0;
        settings.MusicVolume = 0.4f;
        settings.EffectsDetail = 0.5f;
        settings.Mute = true;
        settings.Fullscreen = true;
        ASSERT_TRUE(settings.Rebind(Action::Explode, KeyCode::X));
        settings.Save(store);
    }
    // Opened after the first store has gone out of scope, so what it returns can only come from
    // the file.
    engine::SettingsStore next(File());
    // Save has to keep keys that are not settings: the counter shares the file, and losing it
    // would cost the player's progress.
    EXPECT_EQ(next.GetInt("Level"), 12);
    const GameSettings loaded = GameSettings::Load(next);
    EXPECT_FLOAT_EQ(loaded.EffectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(loaded.AmbienceVolume, 0);
    EXPECT_FLOAT_EQ(loaded.MusicVolume, 0.4f);
    EXPECT_EQ(loaded.EffectsDetail, 0.5f);
    EXPECT_TRUE(loaded.Mute);
    EXPECT_TRUE(loaded.Fullscreen);
    // Rebinding replaces the control's keys: Space is gone and X is the only one left.
    EXPECT_EQ(loaded.Keys(Action::Explode), std::vector<KeyCode>{KeyCode::X});
    EXPECT_EQ(loaded.Keys(Action::LeftFlipper), (std::vector<KeyCode>{KeyCode::LeftArrow, KeyCode::A}));
    // Keys are stored by name, so the file stays readable and can be edited by hand.
    EXPECT_EQ(next.GetString("ExplodeKeys"), "X");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(GameSettingsTest, AFreshInstallHasTheDefaultsQuietly) {
    // Nothing was written first, so the store opens on a file that does not exist.
    engine::SettingsStore store(File());
    const GameSettings settings = GameSettings::Load(store);
    EXPECT_EQ(settings.EffectsVolume, 1);
    EXPECT_EQ(settings.AmbienceVolume, 1);
    EXPECT_EQ(settings.EffectsDetail, 1) << "full";
    EXPECT_FALSE(settings.Mute);
    EXPECT_FALSE(settings.Fullscreen);
    EXPECT_EQ(settings.Keys(Action::RightFlipper), (std::vector<KeyCode>{KeyCode::RightArrow, KeyCode::D}));
    EXPECT_EQ(settings.Keys(Action::Explode), std::vector<KeyCode>{KeyCode::Space});
    // A missing key is normal and gives its default without a word; only a value that is present
    // and bad earns a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSettingsTest, ABadValueFallsBackToItsDefaultWithAWarningNamingTheFileAndTheKey) {
    // The json member is raw text pasted after the key, so a string value carries its own quotes.
    struct Case {
        const char* key;
        const char* json;
    };
    // Covers numbers out of range, wrong types, switches that are neither 0 nor 1, and key lists
    // that are empty, too long, unknown, or name a key the game keeps for itself or a controller
    // button. A detail of 0.7 is refused because it is not one of the three steps.
    const Case cases[] = {
        {"EffectsVolume", "7"},         {"EffectsVolume", "-0.5"},          {"AmbienceVolume", "\"loud\""}, {"MusicVolume", "1.5"},
        {"Mute", "2"},                  {"Fullscreen", "0.5"},              {"LeftFlipperKeys", "\"Banana\""},
        {"RightFlipperKeys", "\"\""},   {"ExplodeKeys", "\"Escape\""},      {"ExplodeKeys", "\"GamepadSouth\""},
        {"LeftFlipperKeys", "\"A B C\""}, {"LeftFlipperKeys", "3"},
        {"EffectsDetail", "0.7"},       {"EffectsDetail", "\"Full\""},
    };
    const GameSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.json);
        // For the Mute case this writes {"Level": 4, "Mute": 2}.
        Write(std::string(R"({"Level": 4, ")") + c.key + "\": " + c.json + "}");
        // Cleared before the store is opened, so the single warning expected below belongs to this
        // case, whether it comes from opening the file or from Load.
        log.Clear();
        engine::SettingsStore store(File());
        const GameSettings settings = GameSettings::Load(store);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos) << log.Lines()[0].text;
        // Searching for the key with its quotes makes sure the whole name is in the message, not
        // just a longer word that contains it.
        EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + c.key + "\""), std::string::npos) << log.Lines()[0].text;
        // All the settings are compared, not just the bad one, because one bad value must not
        // disturb its neighbours.
        EXPECT_EQ(settings.EffectsVolume, defaults.EffectsVolume);
        EXPECT_EQ(settings.AmbienceVolume, defaults.AmbienceVolume);
        EXPECT_EQ(settings.MusicVolume, defaults.MusicVolume);
        EXPECT_EQ(settings.EffectsDetail, defaults.EffectsDetail);
        EXPECT_EQ(settings.Mute, defaults.Mute);
        EXPECT_EQ(settings.Fullscreen, defaults.Fullscreen);
        for (Action action : {Action::LeftFlipper, Action::RightFlipper, Action::Explode})
            EXPECT_EQ(settings.Keys(action), defaults.Keys(action));
        EXPECT_EQ(store.GetInt("Level"), 4) << "the counter is read as ever";
    }
}

TEST_F(GameSettingsTest, EffectsDetailStepsBetweenFullReducedAndMinimalAndStopsAtTheEnds) {
    struct Case {
        float from;
        int steps;
        float to;
    };
    // A positive step means less detail: 1, then 0.5, then 0. Steps past either end stay there, so
    // five steps from 1 give 0. A value between steps is first brought to the nearest, so 0.6 with
    // no step gives 0.5.
    for (Case c : {Case{1, 1, 0.5f}, {0.5f, 1, 0}, {0, 1, 0}, {0, -1, 0.5f}, {1, -1, 1}, {0.6f, 0, 0.5f}, {1, 5, 0}})
        EXPECT_EQ(GameSettings::SteppedEffectsDetail(c.from, c.steps), c.to) << c.from << " " << c.steps;
    EXPECT_EQ(GameSettings::EffectsDetailName(1), "Full");
    EXPECT_EQ(GameSettings::EffectsDetailName(0.5f), "Reduced");
    EXPECT_EQ(GameSettings::EffectsDetailName(0), "Minimal");
}

TEST_F(GameSettingsTest, RebindingTakesAKeyFromTheControlThatHadItAndRefusesTheGamesOwnKeys) {
    GameSettings settings;
    // The left flipper's A goes to explode; the left flipper keeps its arrow.
    ASSERT_TRUE(settings.Rebind(Action::Explode, KeyCode::A));
    EXPECT_EQ(settings.Keys(Action::Explode), std::vector<KeyCode>{KeyCode::A});
    EXPECT_EQ(settings.Keys(Action::LeftFlipper), std::vector<KeyCode>{KeyCode::LeftArrow});
    // Taking the left flipper's last key swaps: it gets explode's key.
    ASSERT_TRUE(settings.Rebind(Action::Explode, KeyCode::LeftArrow));
    // Explode held only A at this point, so A is what the left flipper gets back. Without the swap
    // the flipper would be left with no key at all.
    EXPECT_EQ(settings.Keys(Action::LeftFlipper), std::vector<KeyCode>{KeyCode::A});
    for (KeyCode refused : {KeyCode::Escape, KeyCode::P, KeyCode::M, KeyCode::F11, KeyCode::GamepadSouth}) {
        EXPECT_FALSE(settings.Rebind(Action::RightFlipper, refused)) << engine::KeyName(refused);
        // A refusal has to leave the control's keys as they were, not clear them first.
        EXPECT_EQ(settings.Keys(Action::RightFlipper), (std::vector<KeyCode>{KeyCode::RightArrow, KeyCode::D}));
    }
    // Explode held the left arrow before this; the reset brings Space back.
    settings.ResetKeys();
    EXPECT_EQ(settings.Keys(Action::Explode), std::vector<KeyCode>{KeyCode::Space});
}

}  // namespace
}  // namespace game
