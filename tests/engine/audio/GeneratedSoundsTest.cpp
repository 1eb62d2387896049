// The clips the build synthesises into the game's assets folder: every clip the audio
// configuration names exists, decodes, is audible without clipping and starts and ends
// without a click; the ambience loops run into themselves without a seam.
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
const fs::path Assets = SIEGEBALL_SOURCE_ASSETS;

std::map<std::string, std::vector<std::string>> ClipsBySound() {
    std::ifstream in(Assets / "_Configuration/AudioConfiguration.asset.json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::map<std::string, std::vector<std::string>> clips;
    for (const auto& [key, value] : json.items())
        if (key.rfind("_clipsArray_", 0) == 0)
            for (const auto& path : value) clips[key].push_back(path.get<std::string>());
    return clips;
}

struct Level {
    float peak = 0;
    double rms = 0;
    float largestStep = 0;  // between neighbouring samples, for comparing against a seam
};

Level Measure(const std::vector<float>& samples) {
    Level level;
    std::vector<float> steps;
    for (size_t i = 0; i < samples.size(); ++i) {
        level.peak = std::max(level.peak, std::abs(samples[i]));
        level.rms += static_cast<double>(samples[i]) * samples[i];
        if (i > 0) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    level.rms = std::sqrt(level.rms / static_cast<double>(samples.size()));
    std::sort(steps.begin(), steps.end());
    level.largestStep = steps[steps.size() * 99 / 100];  // the 99th percentile: ordinary motion
    return level;
}

engine::AudioClip Open(const std::string& path) { return engine::AudioClip(Assets / path); }

TEST(GeneratedSounds, EveryConfiguredClipIsAudibleAndClickFree) {
    engine::LogCapture log;
    auto sounds = ClipsBySound();
    int sfx = 0;
    for (const auto& [array, clips] : sounds) {
        for (const std::string& path : clips) {
            SCOPED_TRACE(path);
            engine::AudioClip clip = Open(path);
            ASSERT_TRUE(clip.LoadAudioData());
            EXPECT_EQ(clip.Channels(), 1);
            EXPECT_EQ(clip.Frequency(), 44100);
            EXPECT_GE(clip.Length(), 0.1f);
            EXPECT_LE(clip.Length(), 3.0f);
            const std::vector<float>& samples = clip.MixData();
            Level level = Measure(samples);
            EXPECT_GT(level.peak, 0.5f);
            EXPECT_LT(level.peak, 0.99f);  // headroom: no sample at full scale
            EXPECT_GT(level.rms, 0.03);
            EXPECT_LT(std::abs(samples.front()), 0.01f);
            EXPECT_LT(std::abs(samples.back()), 0.01f);
            ++sfx;
        }
        // The variations of one sound are different sounds.
        for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(Open(clips[i]).MixData(), Open(clips[0]).MixData()) << clips[i];
    }
    EXPECT_GE(sfx, 23);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(GeneratedSounds, AmbienceLoopsAreSeamless) {
    for (const char* path : {"audio/ambience_loop.wav", "audio/battle_ambience_loop.wav"}) {
        SCOPED_TRACE(path);
        engine::AudioClip clip = Open(path);
        ASSERT_TRUE(clip.LoadAudioData());
        EXPECT_GE(clip.Length(), 8.0f);
        EXPECT_LE(clip.Length(), 12.0f);
        const std::vector<float>& samples = clip.MixData();
        Level level = Measure(samples);
        EXPECT_GT(level.rms, 0.03);
        EXPECT_LT(level.peak, 0.99f);
        // Last sample to first: no bigger a step than the sound makes anywhere else.
        EXPECT_LE(std::abs(samples.back() - samples.front()), level.largestStep);
    }
}

/// Power at a frequency over the samples (the Goertzel filter).
double PowerAt(const std::vector<float>& samples, double frequency) {
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / 44100.0);
    double previous = 0, beforePrevious = 0;
    for (float sample : samples) {
        double next = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

TEST(GeneratedSounds, MusicLoopsLastAMinuteOrTwoStayInTheirKeyAndLoopWithoutASeam) {
    struct Case {
        const char* path;
        int tonic;  // pitch class of the key's tonic (0 = C)
        std::array<int, 7> scale;
    };
    const Case cases[] = {
        {"audio/music_level_loop.wav", 2, {0, 2, 3, 5, 7, 8, 10}},   // D minor
        {"audio/music_launch_loop.wav", 0, {0, 2, 4, 5, 7, 9, 11}},  // C major
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::AudioClip clip = Open(c.path);
        ASSERT_TRUE(clip.LoadAudioData());
        EXPECT_GE(clip.Length(), 60.0f);
        EXPECT_LE(clip.Length(), 120.0f);
        const std::vector<float>& samples = clip.MixData();
        Level level = Measure(samples);
        EXPECT_LT(level.peak, 0.99f);
        EXPECT_LE(std::abs(samples.back() - samples.front()), level.largestStep);
        // Never silent for long: every two seconds carry sound.
        for (size_t from = 0; from + 88200 <= samples.size(); from += 88200) {
            Level part = Measure({samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(from + 88200)});
            EXPECT_GT(part.rms, 0.02) << "at " << from / 44100 << " s";
        }
        // In its key: the scale's seven pitch classes hold most of the power of the notes between
        // the bass and the melody's top (an octave and a half of each, from the first 24 s).
        std::vector<float> opening(samples.begin(), samples.begin() + 24 * 44100);
        double inKey = 0, outOfKey = 0;
        for (int note = 48; note < 84; ++note) {
            double power = PowerAt(opening, 440.0 * std::pow(2.0, (note - 69) / 12.0));
            int step = ((note - c.tonic) % 12 + 12) % 12;
            bool scaleStep = std::find(c.scale.begin(), c.scale.end(), step) != c.scale.end();
            (scaleStep ? inKey : outOfKey) += power;
        }
        EXPECT_GT(inKey / (inKey + outOfKey), 0.85);
    }
}

}  // namespace
