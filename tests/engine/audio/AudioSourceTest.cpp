/*
 * Checks AudioSource components in a loaded scene: which sounds they start, at what volume, and
 * how long their voices last. SetUp writes clips and a scene into a temporary folder, builds a
 * world on it and loads the scene. Tests then act on a source found by name and observe the result
 * through the AudioSystem, either in its record of played sounds or in its mixer's voice count.
 * The looping source starts as the scene loads, so the record already has one entry and the mixer
 * one voice when a test begins, and the expected counts include them.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/WavFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace {

using namespace audio_fixture;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
namespace fs = std::filesystem;

// An assets folder with two clips (0.1 s and 0.2 s at 44100 Hz) and a scene of two sources.
class AudioSourceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        _root = fs::temp_directory_path() / ("siegeball-sources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_root);
        // WriteFile has to create the folders itself, since the root was just removed and is not
        // made again here.
        WriteFile(_root / "audio/short.wav", WavBytes({}, std::vector<int16_t>(4410, 8192)));
        WriteFile(_root / "audio/long.wav", WavBytes({}, std::vector<int16_t>(8820, 8192)));
        // Ambience has a volume above the allowed range on purpose, to show that authored values
        // are clamped too. Sfx has no clip, so it stays quiet until a test uses it.
        WriteFile(_root / "scenes/Sound.scene.json", std::string(R"({"objects": [
            {"name": "Ambience", "components": [{"type": "AudioSource", "Clip": "audio/short.wav", "Loop": true, "Volume": 1.5}]},
            {"name": "Sfx", "components": [{"type": "AudioSource", "Volume": 0.8}]}
        ]})"));
        _world = std::make_unique<testing_support::TestWorld>(testing_support::TestWorldOptions{.assets = _root, .registerGame = false});
        // The build list is given directly, so this folder needs no build.json. Index 0 below
        // refers to this single entry.
        _world->Engine().Scenes().SetBuildList({{"Sound", "scenes/Sound.scene.json"}});
        _world->Engine().Scenes().LoadSceneNow(0);
        // Owned by the world and valid only as long as it is.
        _audio = _world->Engine().GetSystem<AudioSystem>();
    }
    void TearDown() override {
        // The world goes first, so nothing is still using the folder when it is deleted.
        _world.reset();
        fs::remove_all(_root);
    }

    AudioSource& Source(const std::string& name) {
        // Only root objects are searched. An unknown name throws, which fails the test at once
        // instead of handing back a null.
        for (auto* object : _world->ActiveScene().RootObjects())
            if (object->Name() == name) return *object->GetComponent<AudioSource>();
        throw std::runtime_error("no object " + name);
    }
    AudioClip& Clip(const std::string& path) { return _world->Engine().Assets().Load<AudioClip>(path); }

    fs::path _root;
    std::unique_ptr<testing_support::TestWorld> _world;
    AudioSystem* _audio = nullptr;
};

TEST_F(AudioSourceWorld, HeadlessMixerIsSilentAndRecordsTheAuthoredLoop) {
    ASSERT_NE(_audio, nullptr);
    EXPECT_TRUE(_audio->IsSilent());
    // Running without sound is expected here, so it must not leave a line in the log.
    EXPECT_TRUE(_world->Log().Lines().empty());
    // The looping source played on enable, at its authored volume clamped to 1; the source
    // without a clip played nothing.
    ASSERT_EQ(_audio->Played().size(), 1u);
    const engine::PlayedSound& loop = _audio->Played()[0];
    EXPECT_EQ(loop.clip, "audio/short.wav");
    EXPECT_EQ(loop.source.Get(), &Source("Ambience"));
    EXPECT_FLOAT_EQ(loop.volume, 1.0f);
    EXPECT_FALSE(loop.oneShot);
    EXPECT_TRUE(loop.loop);

    // Voices move on with the world's time even without a device, so a clip that did not loop
    // would have ended long before.
    _world->RunSeconds(1.0);  // ten times the clip's length
    EXPECT_TRUE(Source("Ambience").IsPlaying());
    Source("Ambience").Stop();
    EXPECT_FALSE(Source("Ambience").IsPlaying());
}

TEST_F(AudioSourceWorld, VolumeIsClampedToTheUnitRange) {
    AudioSource& source = Source("Sfx");
    struct Case {
        float set, read;
    };
    // Covers values inside the range, beyond each end, and exactly on both limits, which must come
    // back unchanged.
    for (Case c : {Case{0.37f, 0.37f}, Case{2.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.Volume(), c.read) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(Source("Ambience").Volume(), 1.0f);  // authored as 1.5
}

TEST_F(AudioSourceWorld, OneShotsInTheSameFrameAreBothHeardToTheirEnds) {
    AudioSource& sfx = Source("Sfx");
    // A distinct time, so the timestamps checked below cannot match by accident.
    _world->SetGameTime(2.0);
    sfx.PlayOneShot(&Clip("audio/short.wav"));
    sfx.PlayOneShot(&Clip("audio/long.wav"), 0.5f);

    const auto& played = _audio->Played();
    // Entry 0 is the Ambience loop from SetUp; the two one-shots follow in the order of the calls.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].clip, "audio/short.wav");
    EXPECT_EQ(played[2].clip, "audio/long.wav");
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
    // The source's volume times the one given to the call: 0.8 x 0.5.
    EXPECT_FLOAT_EQ(played[2].volume, 0.4f);
    for (const auto& sound : {played[1], played[2]}) {
        EXPECT_TRUE(sound.oneShot);
        EXPECT_FALSE(sound.loop);
        EXPECT_DOUBLE_EQ(sound.time, 2.0);
        EXPECT_EQ(sound.source.Get(), &sfx);
    }

    // Stopped so that the voice counts below cover the one-shots alone.
    Source("Ambience").Stop();
    EXPECT_EQ(_audio->Mixer().ActiveVoices(), 2);
    _world->Frame(9);  // 0.15 s: the short one is over, the long one still plays
    EXPECT_EQ(_audio->Mixer().ActiveVoices(), 1);
    EXPECT_TRUE(sfx.IsPlaying());
    // Thirteen frames in all are about 0.217 s at 60 frames a second, just past the 0.2 s of the
    // long clip.
    _world->Frame(4);
    EXPECT_EQ(_audio->Mixer().ActiveVoices(), 0);
    EXPECT_FALSE(sfx.IsPlaying());
}

TEST_F(AudioSourceWorld, DisabledSourceIsSilencedAndPlaysNothing) {
    AudioSource& sfx = Source("Sfx");
    sfx.PlayOneShot(&Clip("audio/long.wav"));
    sfx.SetEnabled(false);
    EXPECT_FALSE(sfx.IsPlaying());
    // Refused with a log line and not recorded, while Play without a clip on the next line does
    // not even log.
    sfx.PlayOneShot(&Clip("audio/long.wav"));
    sfx.Play();  // no clip: nothing to say
    // The loop from SetUp and the one-shot made before disabling.
    EXPECT_EQ(_audio->Played().size(), 2u);
    EXPECT_EQ(_world->Log().Texts(),
              (std::vector<std::string>{"AudioSource on 'Sfx': PlayOneShot was called while the source is disabled"}));

    // Deactivating the object silences its loop; turning it back on plays it again.
    engine::SceneObject& ambience = Source("Ambience").GetSceneObject();
    ambience.SetActive(false);
    EXPECT_EQ(_audio->Mixer().ActiveVoices(), 0);
    ambience.SetActive(true);
    EXPECT_TRUE(Source("Ambience").IsPlaying());
    // Enabling starts the loop as a new sound, so it is recorded a second time.
    EXPECT_EQ(_audio->Played().size(), 3u);
}

TEST_F(AudioSourceWorld, RecordOfPlayedSoundsKeepsOnlyTheLatest) {
    // One loop started on enable, then enough one-shots to overflow the record.
    AudioSource& sfx = Source("Sfx");
    AudioClip& clip = Clip("audio/short.wav");
    const size_t extra = 5;
    // With the loop, 6 more sounds than the record can hold are started, so the loop and the 5
    // oldest one-shots are pushed out.
    for (size_t i = 0; i < AudioSystem::PlayedCapacity + extra; ++i) sfx.PlayOneShot(&clip, 0.5f);
    const auto& played = _audio->Played();
    ASSERT_EQ(played.size(), AudioSystem::PlayedCapacity);
    EXPECT_TRUE(played.front().oneShot);  // the loop and the oldest one-shots gave way
    EXPECT_TRUE(played.back().oneShot);
    // The newest sound is still the last entry: 0.8 from the source times 0.5 from the call.
    EXPECT_FLOAT_EQ(played.back().volume, 0.4f);
}

}  // namespace
