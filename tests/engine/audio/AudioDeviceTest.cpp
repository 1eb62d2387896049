#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::AudioDevice;
using engine::AudioMixer;

// Chooses SDL's audio driver for one test.
class AudioDriver {
public:
    // Override: an SDL_AUDIODRIVER set in the environment (as ./test does) would win otherwise.
    explicit AudioDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }
    ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST(AudioDevice, DummyDriverPullsTheMixFromItsOwnThread) {
    AudioDriver driver("dummy");
    AudioMixer mixer;
    std::string error;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->Driver(), "dummy");

    auto clip = engine::AudioClip::Create("blip", 1, engine::AudioClip::MixFrequency, std::vector<float>(2205, 0.5f));
    int channel = mixer.OpenChannel(1.0f, 1.0f);
    mixer.PlayOneShot(channel, *clip, 1.0f);
    // The callback consumes the 50 ms one-shot; this waits for it, with a generous bound.
    for (int waited = 0; waited < 5000 && mixer.IsPlaying(channel); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST(AudioDevice, NoUsableDriverReportsWhy) {
    AudioDriver driver("no-such-driver");
    AudioMixer mixer;
    std::string error;
    EXPECT_EQ(AudioDevice::Open(mixer, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
