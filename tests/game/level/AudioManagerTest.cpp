// The sound of a real level scene: effects through the effects source, the two ambiences.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/AudioManager.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace game {
namespace {

class AudioManagerTest : public LevelFixture {
protected:
    // Loading the level and running its first frame may play sounds of their own; clearing the log
    // afterwards lets each test count from zero.
    AudioManagerTest() {
        scenes.LoadSceneNow(1);
        world.Frame();
        audio.ClearPlayed();
    }
    // Looked up on every call and not kept, because one test reloads the scene and so gets a new
    // manager.
    AudioManager& Manager() { return *AudioManager::instance; }

    /// "Ball_BumperHit" -> "audio/ball_bumper_hit_": how the clips of a sound are named.
    static std::string ClipPrefix(const std::string& soundName) {
        std::string prefix = "audio/";
        for (size_t i = 0; i < soundName.size(); ++i) {
            char c = soundName[i];
            // An underscore goes before a capital unless it opens the name or already follows one:
            // in "Ball_BumperHit" neither B gets one, and the H does. The cast matters because
            // isupper is undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(c)) && i > 0 && soundName[i - 1] != '_') prefix += '_';
            prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return prefix + "_";
    }

    // The world belongs to the base fixture and is built first; this reference is then bound
    // before the constructor body uses it.
    engine::AudioSystem& audio = *world.Engine().GetSystem<engine::AudioSystem>();
};

TEST_F(AudioManagerTest, EverySoundPlaysOneOfItsOwnClipsAsAOneShotOfTheEffectsSource) {
    const auto& sounds = world.Types().Find<Sound>()->EnumValues();
    // The loop below covers what reflection lists, so the two counts must agree or a sound could
    // go untested.
    ASSERT_EQ(sounds.size(), static_cast<size_t>(AudioManager::SoundCount));
    for (const auto& [name, number] : sounds) {
        audio.ClearPlayed();
        Manager().PlaySfxOneShot(static_cast<Sound>(number));
        ASSERT_EQ(audio.Played().size(), 1u) << name;
        const engine::PlayedSound& played = audio.Played().front();
        // A search with rfind limited to position 0 is a starts-with test: it gives 0 on a match
        // and npos otherwise.
        EXPECT_EQ(played.clip.rfind(ClipPrefix(name), 0), 0u) << name << " played " << played.clip;
        EXPECT_TRUE(played.oneShot);
        EXPECT_EQ(played.source.Get(), Manager().sfxAS.Get());
    }
}

TEST_F(AudioManagerTest, ASoundNeverRepeatsItsLastClipAndPicksEvenlyAmongTheOthers) {
    std::map<std::string, int> picks;
    std::string last;
    for (int i = 0; i < 900; ++i) {
        Manager().PlaySfxOneShot(Sound::Ball_BumperHit);  // three clips
        const std::string& clip = audio.Played().back().clip;
        ASSERT_NE(clip, last) << "play " << i;
        // A copy is kept, since `clip` refers into a log that grows with the next play.
        last = clip;
        ++picks[clip];
    }
    ASSERT_EQ(picks.size(), 3u);
    // With no repeats and an even choice between the other two, each clip gets about a third of
    // 900 plays; from 240 to 360 is accepted.
    for (const auto& [clip, count] : picks) EXPECT_NEAR(count, 300, 60) << clip;
}

TEST_F(AudioManagerTest, TheFirstPlayOfASoundMayPickAnyOfItsClips) {
    std::set<std::string> firstClips;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        scenes.LoadSceneNow(1);  // a fresh level: its audio manager has played nothing yet
        world.Frame();
        // Seeding comes after the load and the frame, so random numbers drawn while the level
        // starts cannot shift the pick. If the first play wrongly ruled out a clip as already
        // played, ten seeds would still yield no more than two names.
        engine::Random::InitState(seed);
        audio.ClearPlayed();
        Manager().PlaySfxOneShot(Sound::Ball_BumperHit);  // three clips
        ASSERT_EQ(audio.Played().size(), 1u) << "seed " << seed;
        firstClips.insert(audio.Played().front().clip);
    }
    EXPECT_EQ(firstClips.size(), 3u);
}

TEST_F(AudioManagerTest, SoundsPlayedInOneFrameAreHeardTogether) {
    Manager().PlaySfxOneShot(Sound::Flipper_Left);
    Manager().PlaySfxOneShot(Sound::Flipper_Right);
    ASSERT_EQ(audio.Played().size(), 2u);
    // No frame runs between the two plays, so game time stands still, and the second play must add
    // to the first without replacing it.
    EXPECT_EQ(audio.Played()[0].time, audio.Played()[1].time);
    EXPECT_TRUE(Manager().sfxAS->IsPlaying());
}

TEST_F(AudioManagerTest, TheAmbienceFadesInOverThreeSeconds) {
    engine::AudioSource& ambience = *Manager().ambienceAs;
    EXPECT_TRUE(ambience.IsPlaying());
    // Halfway through the three seconds the volume is about half, with a margin for frame steps;
    // the next 1.6 seconds carry it past the end, where it must rest at exactly 1.
    world.RunSeconds(1.5);
    EXPECT_NEAR(ambience.Volume(), 0.5f, 0.02f);
    world.RunSeconds(1.6);
    EXPECT_FLOAT_EQ(ambience.Volume(), 1);
}

TEST_F(AudioManagerTest, TheBattleAmbienceFollowsThePopulation) {
    // Silent until the spawn manager reports living enemies.
    EXPECT_EQ(Manager().battleAmbienceAs->Volume(), 0);
    // The volume is a hundredth of the population, capped at 1: 37 gives 0.37, and 250 is cut to
    // the same 1 that 100 gives. Ending on 0 shows that it also falls back to silence.
    for (auto [population, volume] : {std::pair{37, 0.37f}, {250, 1.0f}, {100, 1.0f}, {0, 0.0f}}) {
        Manager().UpdateEnemyPopulation(population);
        EXPECT_FLOAT_EQ(Manager().battleAmbienceAs->Volume(), volume) << population;
    }
}

}  // namespace
}  // namespace game
