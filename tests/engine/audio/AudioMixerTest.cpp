/*
 * Runs AudioMixer without an audio device: a test opens channels, starts clips built in memory and
 * pulls frames with Mix, then compares the output with values worked out by hand. The clips are
 * made at the mix rate, so at pitch 1 one clip frame gives one output frame. Mixing moves the
 * voices forward, so each expectation begins where the previous one stopped, and the frame counts
 * matter even where the output looks constant. The tests own the clips and keep them alive while
 * they are being mixed.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

std::unique_ptr<AudioClip> Constant(float value, int frames) {
    // A constant level makes overlaps easy to read, since the sum at a frame tells which clips are
    // sounding there.
    return AudioClip::Create("constant", 1, AudioClip::MixFrequency, std::vector<float>(static_cast<size_t>(frames), value));
}

std::unique_ptr<AudioClip> Mono(std::vector<float> samples) {
    return AudioClip::Create("mono", 1, AudioClip::MixFrequency, std::move(samples));
}

/// The left channel of the next `frames` frames (checking that the right one matches for mono clips).
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // Mix fills interleaved frames, so the buffer needs one float for each output channel of each
    // frame. The indexing below relies on there being two.
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::OutputChannels);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        left.push_back(out[2 * f]);
    }
    return left;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A failed assertion leaves only this helper, not the test that called it, but it does prevent
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "frame " << i;
}

TEST(AudioMixer, OverlappingOneShotsEachPlayToTheirEnd) {
    AudioMixer mixer;
    auto shortClip = Constant(0.25f, 100);
    auto longClip = Constant(0.5f, 200);
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.PlayOneShot(channel, *shortClip, 1.0f);
    mixer.PlayOneShot(channel, *longClip, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);

    // Both clips end in the middle of a block, the short one at frame 100 of 0 to 149 and the long
    // one at 200 of 150 to 249, so a voice must be able to finish partway through a Mix call.
    std::vector<float> first = MixLeft(mixer, 150);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_TRUE(mixer.IsPlaying(channel));
    std::vector<float> rest = MixLeft(mixer, 100);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_FALSE(mixer.IsPlaying(channel));

    first.insert(first.end(), rest.begin(), rest.end());
    for (int f = 0; f < 250; ++f) {
        // 0.25 + 0.5 while both play, 0.5 once the short clip is over, then silence.
        float expected = f < 100 ? 0.75f : f < 200 ? 0.5f : 0.0f;
        ASSERT_FLOAT_EQ(first[static_cast<size_t>(f)], expected) << "frame " << f;
    }
}

TEST(AudioMixer, TheMixIsTheSumClampedToFullScale) {
    struct Case {
        float a, b, mixed;
    };
    // The clips sit on two channels, so the limit has to apply to the whole mix: 0.75 + 0.75 would
    // be 1.5 and is cut to 1. The pair 0.6 and -0.2 shows that opposite signs cancel before any
    // clamping.
    for (Case c : {Case{0.3f, 0.3f, 0.6f}, Case{0.6f, -0.2f, 0.4f}, Case{0.75f, 0.75f, 1.0f}, Case{-0.75f, -0.75f, -1.0f}}) {
        AudioMixer mixer;
        auto a = Constant(c.a, 4);
        auto b = Constant(c.b, 4);
        int one = mixer.OpenChannel(1.0f, 1.0f);
        int other = mixer.OpenChannel(1.0f, 1.0f);
        mixer.PlayOneShot(one, *a, 1.0f);
        mixer.PlayOneShot(other, *b, 1.0f);
        ExpectNear(MixLeft(mixer, 2), {c.mixed, c.mixed});
    }
}

TEST(AudioMixer, ChannelVolumeScalesEveryVoiceAndMayChangeWhilePlaying) {
    AudioMixer mixer;
    auto clip = Constant(0.4f, 100);
    int channel = mixer.OpenChannel(0.5f, 1.0f);
    mixer.Play(channel, *clip, false);
    mixer.PlayOneShot(channel, *clip, 0.5f);
    ExpectNear(MixLeft(mixer, 2), {0.3f, 0.3f});  // 0.4 x 0.5 + 0.4 x 0.5 x 0.5
    // Volume is applied while mixing, not fixed when a voice starts, so both running voices
    // change: 0.4 + 0.4 x 0.5 = 0.6.
    mixer.SetVolume(channel, 1.0f);
    ExpectNear(MixLeft(mixer, 2), {0.6f, 0.6f});
    mixer.SetVolume(channel, 0.0f);
    ExpectNear(MixLeft(mixer, 2), {0.0f, 0.0f});
    EXPECT_TRUE(mixer.IsPlaying(channel));  // silent, not stopped: a fade back in resumes it
}

TEST(AudioMixer, LoopingClipWrapsUntilLoopingIsTurnedOff) {
    AudioMixer mixer;
    auto clip = Mono({0.1f, 0.2f, 0.3f});
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.Play(channel, *clip, true);
    // Seven frames are two full passes and one frame more, which leaves the clip at its second
    // sample.
    ExpectNear(MixLeft(mixer, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
    EXPECT_TRUE(mixer.IsPlaying(channel));
    // Turning looping off lets the current pass finish, so 0.2 and 0.3 still sound before the
    // silence.
    mixer.SetLoop(channel, false);
    ExpectNear(MixLeft(mixer, 4), {0.2f, 0.3f, 0.0f, 0.0f});
    EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST(AudioMixer, PlayRestartsTheChannelsClipAndLeavesItsOneShots) {
    AudioMixer mixer;
    auto own = Mono({0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.2f});
    auto shot = Constant(0.4f, 6);
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.Play(channel, *own, false);
    mixer.PlayOneShot(channel, *shot, 1.0f);
    ExpectNear(MixLeft(mixer, 4), {0.5f, 0.5f, 0.5f, 0.6f});
    mixer.Play(channel, *own, false);
    // Four of the shot's six frames are spent, so it sounds for two more over the restarted clip,
    // 0.1 + 0.4, and then the clip is alone with 0.1 and 0.2.
    ExpectNear(MixLeft(mixer, 4), {0.5f, 0.5f, 0.1f, 0.2f});
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(AudioMixer, PauseHoldsThePlaceAndStopEndsEveryVoice) {
    AudioMixer mixer;
    auto clip = Mono({0.1f, 0.2f, 0.3f, 0.4f});
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.Play(channel, *clip, true);
    mixer.PlayOneShot(channel, *clip, 1.0f);
    ExpectNear(MixLeft(mixer, 1), {0.2f});
    mixer.SetPaused(channel, true);
    // A paused channel does not count as playing, although its two voices are kept.
    EXPECT_FALSE(mixer.IsPlaying(channel));
    ExpectNear(MixLeft(mixer, 3), {0.0f, 0.0f, 0.0f});
    mixer.SetPaused(channel, false);
    // Both voices go on at their second sample, 0.2 + 0.2. Had they moved on during the pause, the
    // value would differ.
    ExpectNear(MixLeft(mixer, 1), {0.4f});
    mixer.Stop(channel);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    ExpectNear(MixLeft(mixer, 1), {0.0f});
}

TEST(AudioMixer, WhenVoicesRunOutTheOldestOneShotGivesWay) {
    AudioMixer mixer(2);
    auto a = Constant(0.1f, 10), b = Constant(0.2f, 10), c = Constant(0.4f, 10);
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    for (AudioClip* clip : {a.get(), b.get(), c.get()}) mixer.PlayOneShot(channel, *clip, 1.0f);
    // With room for two voices, the third one-shot replaces the first: 0.2 + 0.4. Refusing the new
    // one would give 0.3.
    ExpectNear(MixLeft(mixer, 1), {0.6f});

    // A source's own looping clip is never cut for a one-shot.
    AudioMixer single(1);
    int loop = single.OpenChannel(1.0f, 1.0f);
    single.Play(loop, *a, true);
    // The only voice belongs to the loop, so the one-shot is dropped and the output stays at 0.1.
    single.PlayOneShot(loop, *c, 1.0f);
    ExpectNear(MixLeft(single, 1), {0.1f});
}

TEST(AudioMixer, PitchChangesTheSpeed) {
    AudioMixer mixer;
    auto ramp = Mono({0.0f, 0.2f, 0.4f, 0.6f, 0.8f});
    int fast = mixer.OpenChannel(1.0f, 2.0f);
    mixer.PlayOneShot(fast, *ramp, 1.0f);
    // At pitch 2 the read position goes 0, 2, 4 and then passes the end, so five frames last for
    // three.
    ExpectNear(MixLeft(mixer, 4), {0.0f, 0.4f, 0.8f, 0.0f});
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    mixer.SetPitch(fast, 0.5f);
    mixer.PlayOneShot(fast, *ramp, 1.0f);
    // At pitch 0.5 the position goes 0, 0.5, 1, 1.5, and positions between two samples are
    // interpolated: halfway from 0 to 0.2 is 0.1.
    ExpectNear(MixLeft(mixer, 4), {0.0f, 0.1f, 0.2f, 0.3f});
}

TEST(AudioMixer, StereoClipsKeepTheirSides) {
    AudioMixer mixer;
    auto stereo = AudioClip::Create("stereo", 2, AudioClip::MixFrequency, {0.1f, -0.3f, 0.2f, -0.4f});
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.PlayOneShot(channel, *stereo, 1.0f);
    // Two frames of two channels. MixLeft does not fit here, because it expects both sides to be
    // equal.
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2);
    ExpectNear(out, {0.1f, -0.3f, 0.2f, -0.4f});
}

}  // namespace

TEST(AudioMixer, APausedGameHoldsItsEffectsWhereTheyWereAndDimsWhatPlaysOnAndMasterVolumeScalesAll) {
    AudioMixer mixer;
    auto ramp = Mono({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    auto hum = Constant(0.5f, 100);
    int effect = mixer.OpenChannel(1.0f, 1.0f);
    int ambience = mixer.OpenChannel(1.0f, 1.0f);
    // Opts this channel out of the game pause. The effect channel keeps the default and is held.
    mixer.SetPlaysWhilePaused(ambience, true);
    mixer.Play(effect, *ramp, false);
    mixer.Play(ambience, *hum, true);
    // The ramp over the hum: 0.1 + 0.5, then 0.2 + 0.5.
    ExpectNear(MixLeft(mixer, 2), {0.6f, 0.7f});

    mixer.SetGamePaused(true, 0.4f);
    ExpectNear(MixLeft(mixer, 3), {0.2f, 0.2f, 0.2f});  // the ambience alone, at 0.4 of its volume
    mixer.SetGamePaused(false, 0.4f);
    ExpectNear(MixLeft(mixer, 2), {0.8f, 0.9f});  // the effect from where it stood

    mixer.SetMasterVolume(0.5f);
    // The ramp has reached 0.5, so the sum with the hum is 1.0, and the master volume halves it.
    ExpectNear(MixLeft(mixer, 1), {0.5f});
    mixer.SetMasterVolume(0);
    ExpectNear(MixLeft(mixer, 1), {0.0f});
}
