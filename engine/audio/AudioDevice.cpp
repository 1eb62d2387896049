/*
 * Opens SDL's default audio output and feeds it from an AudioMixer. Open passes the mixer's
 * address as userdata, and SDL hands it to Callback on its audio thread, so the mixer must outlive
 * the device. SDL counts the uses of its audio subsystem: a failed open and the destructor each
 * undo the one SDL_InitSubSystem call.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::MixFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::OutputChannels;
    wanted.samples = 512;  // about 12 ms: a flipper's thunk follows the key press closely
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = &mixer;
    // No format changes allowed: SDL converts, so the callback always gets what the mixer writes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<AudioDevice> opened(new AudioDevice(device, driver ? driver : ""));
    // SDL opens a device paused; the callback starts to run from here.
    SDL_PauseAudioDevice(device, 0);
    return opened;
}

AudioDevice::~AudioDevice() {
    // Closing comes first, since it ends the callbacks.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* mixer, uint8_t* stream, int bytes) {
    // With two output channels, 4096 bytes are 512 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::OutputChannels);
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
