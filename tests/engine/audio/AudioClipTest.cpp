/*
 * Follows a WAV file from raw bytes to samples ready for mixing, first with WavDecoder on bytes in
 * memory, then with AudioClip loaded through the asset database. The fixture gives each test its
 * own temporary folder, which the test fills before it builds a TestWorld on it. Loading checks
 * the path and the header and throws AssetError for a clip that cannot be played, while the
 * samples are decoded later, on first use or when a scene starts. Some tests delete files between
 * those steps to show when the disk is read.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavDecoder.h"
#include "engine/reflect/AssetError.h"
#include "tests/engine/audio/WavFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace audio_fixture;
using engine::AudioClip;
using engine::WavDecoder;
namespace fs = std::filesystem;

TEST(WavDecoder, ReadsMonoAndStereoSixteenBitPcm) {
    engine::WavData mono = WavDecoder::Decode(WavBytes({}, {0, 16384, -32768, 32767}));
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.frequency, 44100);
    // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    // These fractions are exact in a float, so plain equality works.
    EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    engine::WavData stereo = WavDecoder::Decode(WavBytes({.channels = 2, .frequency = 22050}, {8192, -8192, 0, 4096}));
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.frequency, 22050);
    // Stereo samples stay interleaved, left then right: the four values are two frames, (0.25,
    // -0.25) and (0, 0.125).
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, -0.25f, 0.0f, 0.125f}));
}

TEST(WavDecoder, RejectsWhatItCannotPlay) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // Twelve bytes, as many as a RIFF/WAVE header takes, so it is the content that is refused and
    // not the length.
    std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!'};
    // The two flags at the end of WavBytes say whether the format chunk and the data chunk are
    // written. The 32-bit case passes two 16-bit zeros to make up one sample. The last case is one
    // second over the limit: 8000 x 301 mono samples at 8000 Hz last 301 s.
    const Case cases[] = {
        {text, "not a RIFF/WAVE file"},
        {WavBytes({.bits = 8}, {0}), "unsupported 8-bit samples (only 16-bit)"},
        {WavBytes({.format = 3, .bits = 32}, {0, 0}), "unsupported sample format 3 (only integer PCM)"},
        {WavBytes({.channels = 3}, {0, 0, 0}), "unsupported channel count 3 (mono or stereo only)"},
        {WavBytes({}, {0}, false, true), "no format chunk"},
        {WavBytes({}, {0}, true, false), "no data chunk"},
        // Converting to the mix rate once asked for gigabytes at a rate of 1 Hz.
        {WavBytes({.frequency = 1}, {0}), "unsupported sample rate 1 Hz (8000 to 192000 Hz)"},
        {WavBytes({.frequency = 100}, {0}), "unsupported sample rate 100 Hz (8000 to 192000 Hz)"},
        {WavBytes({.frequency = 4000000000u}, {0}), "unsupported sample rate 4000000000 Hz (8000 to 192000 Hz)"},
        {WavBytes({.frequency = 8000}, std::vector<int16_t>(8000 * 301)), "the clip is 301 s long, longer than the limit of 300 s"},
    };
    for (const Case& c : cases) {
        try {
            WavDecoder::Decode(c.bytes);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "decoded: " << c.message;
        } catch (const engine::WavError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process.
        _root = fs::temp_directory_path() / ("siegeball-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so a folder left by an interrupted run is cleared first.
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST_F(AudioClipFiles, DecodesOnFirstUseAtTheMixRate) {
    WriteFile(_root / "audio/tone.wav", WavBytes({.frequency = 22050}, {0, 16384, -16384, 0}));
    testing_support::TestWorld world({.assets = _root, .registerGame = false});
    AudioClip& clip = world.Engine().Assets().Load<AudioClip>("audio/tone.wav");
    EXPECT_EQ(clip.Path(), "audio/tone.wav");
    EXPECT_EQ(clip.Frequency(), 22050);
    EXPECT_EQ(clip.Channels(), 1);
    // Samples, Frequency and Length describe the file, 4 frames at 22050 Hz, even though MixData
    // below holds 8 frames at the mix rate.
    EXPECT_EQ(clip.Samples(), 4);
    EXPECT_FLOAT_EQ(clip.Length(), 4.0f / 22050.0f);
    // Twice the frames at 44100 Hz, the new ones halfway between their neighbours.
    EXPECT_EQ(clip.MixData(), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.0f, -0.5f, -0.25f, 0.0f, 0.0f}));
    EXPECT_TRUE(world.Log().Errors().empty());
}

TEST_F(AudioClipFiles, AClipMissingWhenFirstUsedLogsOneErrorAndPlaysSilence) {
    WriteFile(_root / "audio/gone.wav", WavBytes({}, {0, 16384}));
    testing_support::TestWorld world({.assets = _root, .registerGame = false});
    // A scene that names a clip not there (yet) still loads; so does one whose file goes later.
    AudioClip& missing = world.Engine().Assets().Load<AudioClip>("audio/missing.wav");
    AudioClip& gone = world.Engine().Assets().Load<AudioClip>("audio/gone.wav");
    // Removed after loading but before any use, so the clip has passed its header check and has no
    // samples yet.
    fs::remove(_root / "audio/gone.wav");
    // Three uses, but one error for each clip below: a failed decode is remembered and neither
    // tried nor reported again.
    for (int use = 0; use < 3; ++use) {
        EXPECT_FALSE(missing.LoadAudioData());
        EXPECT_EQ(missing.Length(), 0.0f);
        EXPECT_TRUE(gone.MixData().empty());
    }
    // The errors stand in the order of first use, missing before gone, since loading itself logged
    // nothing.
    EXPECT_EQ(world.Log().Errors(), (std::vector<std::string>{
                                        "AudioClip " + (_root / "audio/missing.wav").string() + ": file not found; the clip plays silence",
                                        "AudioClip " + (_root / "audio/gone.wav").string() + ": file not found; the clip plays silence",
                                    }));
}

TEST_F(AudioClipFiles, EveryLoadedClipIsDecodedWhenASceneStartsNotWhenItFirstSounds) {
    WriteFile(_root / "audio/ambience.wav", WavBytes({}, {0, 16384}));
    WriteFile(_root / "audio/later.wav", WavBytes({}, {8192, 0}));
    WriteFile(_root / "build.json", std::string(R"({"scenes": ["scenes/Launch.scene.json"]})"));
    WriteFile(_root / "scenes/Launch.scene.json",
              std::string(R"({"objects": [{"name": "Ambience", "components": [{"type": "AudioSource", "Clip": "audio/ambience.wav"}]}]})"));
    testing_support::TestWorld world({.assets = _root, .registerGame = false});
    // A clip a configuration names, loaded before the scene but not played yet.
    AudioClip& later = world.Engine().Assets().Load<AudioClip>("audio/later.wav");
    world.UseBuildList();
    // Index 0 is the first entry of the scenes list in build.json.
    world.Engine().Scenes().LoadSceneNow(0);
    world.Frame();
    // This has to return the clip the scene already holds. A newly made one would have nothing to
    // decode once its file is deleted below.
    AudioClip& ambience = world.Engine().Assets().Load<AudioClip>("audio/ambience.wav");
    // Gone from the disk, they still play: both were decoded as the scene started.
    fs::remove(_root / "audio/ambience.wav");
    fs::remove(_root / "audio/later.wav");
    // The files are already at the mix rate, so the two frames written come back as two, without
    // resampling.
    EXPECT_EQ(later.MixData().size(), 2u);
    EXPECT_EQ(ambience.MixData().size(), 2u);
    EXPECT_TRUE(world.Log().Errors().empty());
}

TEST_F(AudioClipFiles, AClipTheMixerCannotPlayIsRefusedAtLoadByItsHeader) {
    struct Case {
        std::string file;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // The first file begins like a RIFF file but ends after 8 bytes, before the WAVE tag. The
    // others have a readable header whose values are out of range, so they are refused without
    // waiting for a first use.
    const Case cases[] = {
        {"audio/text.wav", {'R', 'I', 'F', 'F', '.', '.', '.', '.'}, "not a RIFF/WAVE file"},
        {"audio/slow.wav", WavBytes({.frequency = 1}, {0}), "unsupported sample rate 1 Hz (8000 to 192000 Hz)"},
        {"audio/wide.wav", WavBytes({.bits = 8}, {0}), "unsupported 8-bit samples (only 16-bit)"},
        {"audio/long.wav", WavBytes({.frequency = 8000}, std::vector<int16_t>(8000 * 301)), "the clip is 301 s long, longer than the limit of 300 s"},
    };
    for (const Case& c : cases) WriteFile(_root / c.file, c.bytes);
    testing_support::TestWorld world({.assets = _root, .registerGame = false});
    for (const Case& c : cases) {
        try {
            world.Engine().Assets().Load<AudioClip>(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.what(), (_root / c.file).string() + ": " + c.message);
        }
    }
    // A refused clip is reported by the exception alone. Logging it as well would report the same
    // fault twice.
    EXPECT_TRUE(world.Log().Errors().empty());
}

TEST_F(AudioClipFiles, TheGameRefusesASceneNamingABadClipAndExitsWithCodeOne) {
    WriteFile(_root / "audio/slow.wav", WavBytes({.frequency = 1}, {0}));
    WriteFile(_root / "build.json", std::string(R"({"scenes": ["scenes/Launch.scene.json"]})"));
    WriteFile(_root / "scenes/Launch.scene.json",
              std::string(R"({"objects": [{"name": "Ambience", "components": [{"type": "AudioSource", "Clip": "audio/slow.wav"}]}]})"));
    // The frame count ends the run even if the game should start after all, and the quotes keep a
    // temporary path with spaces in one argument.
    testing_support::GameRunResult run = testing_support::RunGame("--frames 5 --assets '" + _root.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.errorOutput, ::testing::HasSubstr((_root / "audio/slow.wav").string() +
                                                      ": unsupported sample rate 1 Hz (8000 to 192000 Hz)"));
    // A run that ends while its scene loads produces no summary.
    EXPECT_TRUE(run.summary.is_null());
}

TEST_F(AudioClipFiles, AClipOutsideTheAssetsFolderIsRefusedAtLoad) {
    std::filesystem::create_directories(_root / "audio");
    // This device never reaches an end, so reading the clip to its end would not finish. The link
    // must be resolved before its location is judged, and the error names the target.
    fs::create_symlink("/dev/zero", _root / "audio/zero.wav");
    // Opening a FIFO for reading normally blocks until a writer appears, so its kind must be found
    // out before it is opened; otherwise the test would hang.
    ASSERT_EQ(::mkfifo((_root / "audio/pipe.wav").c_str(), 0600), 0);
    testing_support::TestWorld world({.assets = _root, .registerGame = false});
    struct Case {
        std::string path, message;
    };
    // The last two paths are refused by their form alone. The absolute path is reported as given,
    // while the others are shown joined to the assets folder.
    const Case cases[] = {
        {"audio/zero.wav", (_root / "audio/zero.wav").string() + ": the file lies outside the assets folder (/dev/zero)"},
        {"audio/pipe.wav", (_root / "audio/pipe.wav").string() + ": it is a FIFO, not a regular file"},
        {"/dev/zero", "/dev/zero: the asset path '/dev/zero' is absolute; asset paths are relative to the assets folder"},
        {"../up.wav", (_root / "../up.wav").string() + ": the asset path '../up.wav' leaves the assets folder"},
    };
    for (const Case& c : cases) {
        try {
            world.Engine().Assets().Load<AudioClip>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
